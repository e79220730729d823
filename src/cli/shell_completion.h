#pragma once
// The shells' completion scripts, made from the option table, so that they offer what --help
// describes: every option, a format's short forms, folders and files where an option takes one.

#include <string>

namespace cli {

// A script for bash to source: it completes reelvane-cli's options, their values and then files.
std::string BashCompletion();

// The same for zsh: a #compdef file of one _arguments call.
std::string ZshCompletion();

}  // namespace cli
