#include "core/source_check.h"

namespace core {

namespace {
SourceLook Plainly(SourceState state)
{
    SourceLook look;
    look.state = state;
    return look;
}
}  // namespace

SourceLook JudgeSource(const SourceFacts& facts)
{
    using Found = SourceFacts::Found;
    switch (facts.found) {
    case Found::Nothing: return Plainly(SourceState::Gone);
    case Found::Folder: return Plainly(SourceState::Folder);
    case Found::OtherKind: return Plainly(SourceState::NotAFile);
    case Found::Unknown: return {SourceState::Unreadable, facts.error, facts.systemWords};
    case Found::File: break;
    }
    if (!facts.opened) return {SourceState::Unreadable, facts.error, facts.systemWords};
    // Nothing in it to convert; an encoder would only find that out after its start.
    if (facts.bytes == 0) return Plainly(SourceState::Empty);
    return Plainly(SourceState::Readable);
}

}  // namespace core
