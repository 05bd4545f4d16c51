#pragma once
// Picture paths as the catalogue stores them: a picture inside the catalogue's folder (or below
// it) is kept relative to that folder with "/" separators ("fotos/bach.jpg"), any other with its
// whole path, so moving the whole folder to another disk or computer keeps every picture.
#include <QString>
#include <string>
#include <string_view>

namespace picturepaths {

// The path to store for a file the user chose.
QString toStored(const QString& catalogueFolder, const QString& chosen);

// The file a stored path names: a relative one is read against the catalogue's folder.
QString resolve(const QString& catalogueFolder, const QString& stored);

// resolve() on the paths' bytes (UTF-8 as stored, the file name as the system takes it), for
// work over every picture of a catalogue: a plain relative path (no "." or ".." part, no doubled
// or final "/") is joined to the folder without going through QString.
class Resolver {
  public:
    explicit Resolver(const QString& catalogueFolder);
    std::string operator()(std::string_view stored) const;
    // The same into `file`, whose storage is reused from one path to the next.
    void into(std::string_view stored, std::string* file) const;

  private:
    QString folder_;
    std::string prefix_;  // the folder cleaned, with its final "/"
};

}  // namespace picturepaths
