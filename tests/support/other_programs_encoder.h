#pragma once
// Another program's encoder: a process of the encoder's file name that the test started itself, the
// scripted encoder copied in under that name in a folder of its own, told to stall. Whatever the program under
// test ends, this one must go on running.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/process.h"
#include "temp_folder.h"

namespace fakes {

class OtherProgramsEncoder {
public:
    explicit OtherProgramsEncoder(const std::string& name = platform::EncoderFileName())
        : folder_("reelvane-other-program")
    {
        folder_.AddProgram(SCRIPTED_ENCODER_PATH, name);
        folder_.Write(name + ".script", "stall\n");
        process_ = platform::ChildProcess::Start({folder_.Path(name)}, {});
    }
    ~OtherProgramsEncoder()
    {
        if (!process_) return;
        process_->Kill();
        process_->Wait();
    }
    OtherProgramsEncoder(const OtherProgramsEncoder&) = delete;
    OtherProgramsEncoder& operator=(const OtherProgramsEncoder&) = delete;

    bool Started() const { return process_ != nullptr; }
    bool Running() { return process_ && !process_->HasEnded(); }

private:
    TempFolder folder_;
    std::unique_ptr<platform::ChildProcess> process_;
};

}  // namespace fakes
