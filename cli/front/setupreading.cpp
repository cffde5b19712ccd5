// Reading the setup record an earlier run of the full renderer wrote.
#include "setupreading.h"
#include "cacherecord.h"
#include "version.h"

std::optional<ResolvedSetup> ReadSetupRecord(const RenderOptions& Options) {
    const std::string Key = SetupKey(Options);
    const std::optional<CacheRecord> Record =
        TrustedRecord(SetupFolder, RecordKind::Setup, QUILLOMARDE_VERSION, Key);
    if (!Record) return std::nullopt;
    return DecodeSetup(Record->Contents);
}
