#pragma once
// The picture store of the safety copies, `Imagenes/` in a copies folder: each picture kept once,
// named by the SHA-256 of its content and its extension, and `indice.txt`, a cache of the size,
// date and stored file of each picture read, so that an unchanged picture is not read again.
//
// Everything here works on the paths' bytes: a copy at exit goes through every picture path of
// the catalogue (100,000 and more), so no text conversion is made per path.
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "store/text_arena.h"

namespace picturestore {

inline const QString kIndexName = QStringLiteral("indice.txt");

// The picture paths of a catalogue as it stores them, each once, in the order first met.
class Paths {
  public:
    void add(std::string_view stored);  // an empty one or a repeat is ignored
    const std::vector<std::string_view>& all() const { return paths_; }

  private:
    TextArena texts_;
    std::vector<std::string_view> paths_;
    std::unordered_set<std::string_view> seen_;
};

// Keeps in `store` the picture of every path (a relative one read against catalogueFolder) and
// returns the lines of the copy's list for them, "stored file<TAB>path" each with the path
// escaped; a missing or unreadable picture has no line. A picture whose size and date the index
// knows is not read. New ones are written under temporary names (or, while the store holds no
// picture, into a new folder that becomes the store in one rename), synced with one syncfs and
// only then named, so a name in the store always holds a whole picture; `step("pictures")` is
// called just before the naming. Throws DbError, leaving no temporary file behind.
std::string keep(const QString& catalogueFolder, const QString& store,
                 const std::vector<std::string_view>& paths,
                 const std::function<void(const char*)>& step);

// Removes the new store folder a first copy stopped half way left (the temporary files of a
// later one go when the next copy reads the store).
void removeLeftovers(const QString& store);

// Removes stored pictures. The index is first written without them, synced, so that it never
// names a removed picture.
void remove(const QString& store, const std::unordered_set<std::string_view>& pictures);

// The list's escaping of a path: a backslash, tab, line feed or carriage return becomes "\\",
// "\t", "\n" or "\r", since the list separates its fields and lines with them.
void appendEscaped(std::string& out, std::string_view path);

}  // namespace picturestore
