// Any bytes as an art pack: the entries that can be listed, with a note on any damage, and the
// first few read into memory, each within the entry limit, or a refusal with a reason. Nothing is
// written anywhere.
#include "artpack.h"
#include "fuzzcheck.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    try {
        Archive Pack = Archive::FromBytes(std::vector<uint8_t>(Data, Data + Size), "fuzz");
        const ArchiveListing Listing = Pack.List();
        const std::vector<ArchiveEntry>& Entries = Listing.Entries;
        FUZZ_CHECK(Listing.Damage.empty() || !Entries.empty());
        for (size_t Index = 0; Index < Entries.size() && Index < 8; ++Index) {
            try {
                const std::vector<uint8_t> Bytes = Pack.ReadEntry(Index);
                FUZZ_CHECK(int64_t(Bytes.size()) <= MaxArchiveEntryBytes);
            } catch (const ArchiveError& Refused) {
                FUZZ_CHECK(Refused.what()[0] != '\0');
            }
        }
    } catch (const ArchiveError& Refused) {
        FUZZ_CHECK(Refused.what()[0] != '\0');
    }
    return 0;
}
