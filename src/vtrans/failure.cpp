#include "failure.h"

namespace vtrans {

void noteDamage(bool tolerant, const char* what)
{
    if (!tolerant) throw Failure{std::string("damaged input (") + what + ")"};
}

}  // namespace vtrans
