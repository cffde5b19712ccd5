// Why the loader did not show a file, as it decided: each caller words it its own way (the
// window's message, a thumbnail's failure, the renderer's "not shown" line) from this, never from
// the file again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

struct RecSauceInfo;

// The kinds a SAUCE record can name that the loader does not show.
enum class RefusedKind : uint8_t {
    RipScript, // vector graphics, not text
};

// The kind Rec names when it is one the loader does not show; nothing for the others. The loader,
// playback and the renderer all ask this.
std::optional<RefusedKind> RefusedKindOf(const RecSauceInfo& Rec);

// Nothing was refused: the last load showed its file.
struct NotRefused {
    bool operator==(const NotRefused&) const = default;
};
// The file's SAUCE record names a kind that is not shown.
struct KindNotShown {
    RefusedKind Kind = RefusedKind::RipScript;
    bool operator==(const KindNotShown&) const = default;
};
// A reader of another format refused the bytes; Reason is its own, for the user.
struct ReaderRefused {
    std::string Reason;
    bool operator==(const ReaderRefused&) const = default;
};
// The name does not lead to a regular file (missing, a folder, a FIFO, a device), or was replaced
// by something else while it was opened.
struct NotARegularFile {
    bool operator==(const NotARegularFile&) const = default;
};

using LoadRefusal = std::variant<NotRefused, KindNotShown, ReaderRefused, NotARegularFile>;
