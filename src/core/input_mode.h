#pragma once
// How the encoder is to read a source.

namespace core {

// As it is, through the tolerant reader that copes with damaged RealMedia, or as QuickTime.
enum class InputMode { Direct, Tolerant, QuickTime };

}  // namespace core
