// The .ram metafile reader: its entries, which of them name the network, and the local path each
// other one stands for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& entry : vtrans::MetafileEntries(text)) {
        if (entry.empty() || entry[0] == '#' || entry.find('\n') != std::string::npos) std::abort();
        if (vtrans::IsNetworkEntry(entry)) continue;
        vtrans::LocalPathOf(entry, "/media/clips/list.ram");
        vtrans::LocalPathOf(entry, "list.ram");
    }
    return 0;
}
