/*
 * Walks a folder and sorts its entries into folders, others and those that stat cannot reach.
 * SubFolders, MatchingFiles and PackFiles are filters over that one walk, so an unreadable folder
 * gives each an empty list. They return names in the order the system reads them; SortedRows is a
 * separate step for the caller. Names stay bytes, and become text only to make sort keys.
 */
#include "folderlisting.h"
#include "filekinds.h"
#include "nametext.h"

#include <QCollator>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

enum class Kind { Folder, Other, Unreachable };

// What the entry is once links are looked through; a dangling link is unreachable.
Kind KindOf(const std::string& Folder, const dirent& Entry) {
    if (Entry.d_type == DT_DIR) return Kind::Folder;
    // Only links, and entries whose file system reports no type, cost a stat call.
    if (Entry.d_type != DT_LNK && Entry.d_type != DT_UNKNOWN) return Kind::Other;
    struct stat Info {};
    // stat follows the link. Folder must already end in a separator, as the name is appended
    // directly.
    if (::stat((Folder + Entry.d_name).c_str(), &Info) != 0) return Kind::Unreachable;
    return S_ISDIR(Info.st_mode) ? Kind::Folder : Kind::Other;
}

// Calls Take for every entry of Folder with its kind.
void ForEachEntry(const std::string& Folder,
                  const std::function<void(const std::string&, Kind)>& Take) {
    const std::string Dir = WithTrailingSeparator(Folder);
    DIR* Stream = ::opendir(Dir.c_str());
    if (!Stream) return;
    while (const dirent* Entry = ::readdir(Stream))
        Take(Entry->d_name, KindOf(Dir, *Entry));
    ::closedir(Stream);
}

bool IsHidden(const std::string& Name) {
    // "." and ".." do not count as hidden here, so SubFolders excludes them by name.
    return Name.size() >= 2 && Name[0] == '.' && Name[1] != '.';
}

bool Matches(const char* Pattern, const char* Name) {
    for (; *Pattern; ++Pattern, ++Name) {
        if (*Pattern == '*') {
            // Tries each tail of Name, the empty one included, so "a*" matches "a". For "*.ans"
            // and "x.ANS", the tail "x.ANS" fails and ".ANS" matches.
            for (const char* Rest = Name;; ++Rest) {
                if (Matches(Pattern + 1, Rest)) return true;
                if (!*Rest) return false;
            }
        }
        if (!*Name) return false;
        // The casts keep bytes above 0x7F from reaching toupper as negative values, which it does
        // not accept.
        if (*Pattern != '?' &&
            std::toupper((unsigned char)*Pattern) != std::toupper((unsigned char)*Name))
            return false;
    }
    return !*Name;
}

// Names of the entries of Folder that are not folders and that Keep keeps.
std::vector<std::string> FilesWhere(const std::string& Folder,
                                    const std::function<bool(const std::string&)>& Keep) {
    std::vector<std::string> Names;
    ForEachEntry(Folder, [&](const std::string& Name, Kind K) {
        // Unreachable entries are dropped here and in SubFolders, so a dangling link appears in
        // neither list.
        if (K == Kind::Other && Keep(Name)) Names.push_back(Name);
    });
    return Names;
}

} // namespace

std::vector<std::string> SubFolders(const std::string& Folder) {
    std::vector<std::string> Names;
    ForEachEntry(Folder, [&](const std::string& Name, Kind K) {
        if (K == Kind::Folder && !IsHidden(Name) && Name != "." && Name != "..")
            Names.push_back(Name);
    });
    return Names;
}

std::vector<std::string> MatchingFiles(const std::string& Folder, const std::string& Mask) {
    return FilesWhere(Folder, [&](const std::string& Name) { return MatchesMask(Name, Mask); });
}

std::vector<std::string> PackFiles(const std::string& Folder) {
    return FilesWhere(Folder, IsPack);
}

bool MatchesMask(const std::string& Name, const std::string& Mask) {
    size_t Start = 0;
    while (Start <= Mask.size()) {
        // The last pattern has no ";" after it and ends at the mask's end. "*.ans;*.asc" gives End
        // 5, then 11; Start becomes 12 and the loop stops.
        const size_t End = std::min(Mask.find(';', Start), Mask.size());
        const std::string Pattern = Mask.substr(Start, End - Start);
        // Empty patterns are skipped, so an empty mask matches nothing.
        if (!Pattern.empty() && Matches(Pattern.c_str(), Name.c_str())) return true;
        Start = End + 1;
    }
    return false;
}

std::vector<std::string> SortedRows(std::vector<std::string> Names) {
    QCollator Collator; // the user's locale, from the environment
    std::vector<std::pair<QCollatorSortKey, size_t>> Keys;
    Keys.reserve(Names.size());
    for (size_t I = 0; I < Names.size(); ++I)
        Keys.emplace_back(Collator.sortKey(ToQString(Names[I]).toUpper()), I);
    // Names that differ only in case get equal keys; the stable sort leaves them in the order
    // given.
    std::stable_sort(Keys.begin(), Keys.end(),
                     [](const auto& A, const auto& B) { return A.first.compare(B.first) < 0; });
    std::vector<std::string> Sorted;
    Sorted.reserve(Names.size());
    for (const auto& Key : Keys)
        Sorted.push_back(std::move(Names[Key.second]));
    return Sorted;
}
