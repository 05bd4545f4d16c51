#include "store/picture_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <charconv>
#include <unordered_map>
#include <vector>

#include "store/engine.h"
#include "store/file_sync.h"
#include "store/picture_paths.h"

namespace picturestore {
namespace {

constexpr std::string_view kTemp = ".tmp";

std::string bytesOf(const QString& path) {
    const QByteArray b = QFile::encodeName(path);
    return std::string(b.constData(), size_t(b.size()));
}

QString textOf(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

[[noreturn]] void failWrite(int e, const std::string& path) {
    throw DbError(filesync::writeErrorNumber(e),
                  QStringLiteral("no se puede escribir ") + textOf(path));
}

std::string unescaped(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

std::string readWhole(const std::string& path) {
    std::string out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    struct stat st {};
    if (::fstat(fd, &st) == 0) out.resize(size_t(st.st_size));
    size_t done = 0;
    for (;;) {
        if (done == out.size()) out.resize(out.size() + 65536);
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
    out.resize(done);
    return out;
}

// One line of the index: a resolved path, its size and date (ms) when read, its stored file.
// The texts live in the index file's bytes or in the arena of the copy's work.
struct Known {
    std::string_view path;
    qint64 size = 0, modified = 0;
    std::string_view file;
};

// The index's last line: the number of lines before it, so that an index cut short is known.
constexpr std::string_view kIndexEnd = "fin\t";

// The index is written in the order the copy goes through its paths, so that the next copy
// finds each path on the next line, with no table built; a path out of that order is looked up
// in a table made the first time one is. An index cut short (no final line, or another count)
// is still used, but only with every stored file checked against the store.
class Index {
  public:
    Index(const std::string& text, TextArena& arena) {
        std::string_view rest(text);
        qint64 counted = -1;
        while (!rest.empty()) {
            const size_t end = std::min(rest.find('\n'), rest.size());
            std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (line.starts_with(kIndexEnd)) {
                line.remove_prefix(kIndexEnd.size());
                if (std::from_chars(line.data(), line.data() + line.size(), counted).ec !=
                    std::errc())
                    counted = -1;
                whole_ = rest.empty() && counted == qint64(lines_.size());
                break;
            }
            std::string_view fields[4];
            int n = 0;
            for (; n < 4; ++n) {
                const size_t tab = line.find('\t');
                fields[n] = line.substr(0, tab);
                if (tab == std::string_view::npos) break;
                line.remove_prefix(tab + 1);
            }
            if (n != 3) continue;  // not four fields
            Known k;
            if (std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), k.size).ec !=
                    std::errc() ||
                std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), k.modified)
                        .ec != std::errc())
                continue;
            k.file = fields[3];
            k.path = fields[0].find('\\') == std::string_view::npos
                         ? fields[0]
                         : arena.keep(unescaped(fields[0]));
            lines_.push_back(k);
        }
        used_.assign(lines_.size(), false);
    }

    bool whole() const { return whole_; }
    bool inOrder() const { return inOrder_; }

    // The line of `path`, or null.
    const Known* find(std::string_view path) {
        if (next_ < lines_.size() && lines_[next_].path == path) return take(next_);
        inOrder_ = false;
        if (byPath_.empty())
            for (size_t i = 0; i < lines_.size(); ++i) byPath_.insert_or_assign(lines_[i].path, i);
        const auto found = byPath_.find(path);
        return found == byPath_.end() ? nullptr : take(found->second);
    }

    // The lines no path of this copy took, in their order.
    template <class F>
    void forEachUnused(F f) const {
        for (size_t i = 0; i < lines_.size(); ++i)
            if (!used_[i]) f(lines_[i]);
    }

  private:
    const Known* take(size_t i) {
        used_[i] = true;
        next_ = i + 1;
        return &lines_[i];
    }

    std::vector<Known> lines_;
    std::vector<bool> used_;
    std::unordered_map<std::string_view, size_t> byPath_;
    size_t next_ = 0;
    bool whole_ = false, inOrder_ = true;
};

void appendIndexLine(std::string& out, const Known& k) {
    char number[24];
    appendEscaped(out, k.path);
    out += '\t';
    out.append(number, std::to_chars(number, number + sizeof number, k.size).ptr);
    out += '\t';
    out.append(number, std::to_chars(number, number + sizeof number, k.modified).ptr);
    out += '\t';
    out += k.file;
    out += '\n';
}

std::string indexText(const std::vector<Known>& lines) {
    std::string out;
    out.reserve(lines.size() * 150 + 32);
    for (const Known& k : lines) appendIndexLine(out, k);
    out += kIndexEnd;
    out += std::to_string(lines.size());
    out += '\n';
    return out;
}

// The stored pictures of a store folder, read from the folder itself. Temporary files a stopped
// copy left are removed on the way.
std::unordered_set<std::string_view> listStore(const std::string& store, TextArena& arena) {
    std::unordered_set<std::string_view> names;
    DIR* dir = ::opendir(store.c_str());
    if (!dir) return names;
    const std::string index = bytesOf(kIndexName);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name == "." || name == ".." || name == index) continue;
        if (name.ends_with(kTemp))
            ::unlink((store + '/' + std::string(name)).c_str());
        else if (e->d_type == DT_REG || e->d_type == DT_UNKNOWN)
            names.insert(arena.keep(name));
    }
    ::closedir(dir);
    return names;
}

// Whether the store folder holds anything but its index (read only as far as the first other).
bool holdsMoreThanIndex(const std::string& store) {
    DIR* dir = ::opendir(store.c_str());
    if (!dir) return false;
    const std::string index = bytesOf(kIndexName);
    bool more = false;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name != "." && name != ".." && name != index) {
            more = true;
            break;
        }
    }
    ::closedir(dir);
    return more;
}

// Whether every stored file the index names may be taken as present without reading the store:
// the index is whole and nothing in the folder changed after it was written. The program's own
// changes come within moments of the index (a rotation takes a picture's line out of the index
// before removing it), so a folder changed more than two seconds later was changed by hand.
bool indexTrusted(const std::string& store, const Index& index) {
    struct stat folder {
    }, file{};
    if (!index.whole() || ::stat(store.c_str(), &folder) != 0 ||
        ::stat((store + '/' + bytesOf(kIndexName)).c_str(), &file) != 0)
        return false;
    auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return ns(folder.st_mtim) <= ns(file.st_mtim) + qint64(2) * 1000000000;
}

// Replaces the index through a temporary file; `durable` syncs it first (before pictures are
// removed: the index then never names a removed one).
void writeIndex(const std::string& store, const std::string& text, bool durable) {
    const std::string path = store + '/' + bytesOf(kIndexName);
    const std::string temp = path + std::string(kTemp);
    filesync::writeFile(temp.c_str(), text.data(), text.size());
    if (durable) filesync::syncPath(textOf(temp), false);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        failWrite(e, path);
    }
}

// A picture's stored name: the hex SHA-256 of its bytes, a dot and its lower-case extension
// (when made of 1 to 8 letters and digits, else "img").
class Namer {
  public:
    Namer() : md_(EVP_MD_fetch(nullptr, "SHA256", nullptr)), ctx_(EVP_MD_CTX_new()) {
        if (!md_ || !ctx_) throw DbError(dberr::kOutOfMemory, QStringLiteral("SHA-256"));
    }
    ~Namer() {
        EVP_MD_CTX_free(ctx_);
        EVP_MD_free(md_);
    }
    Namer(const Namer&) = delete;
    Namer& operator=(const Namer&) = delete;

    std::string operator()(const std::string& bytes, const std::string& file) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!EVP_DigestInit_ex2(ctx_, md_, nullptr) ||
            !EVP_DigestUpdate(ctx_, bytes.data(), bytes.size()) ||
            !EVP_DigestFinal_ex(ctx_, digest, &length))
            throw DbError(dberr::kOutOfMemory, QStringLiteral("SHA-256"));
        static const char hex[] = "0123456789abcdef";
        std::string name;
        name.reserve(2 * length + 9);
        for (unsigned i = 0; i < length; ++i) {
            name += hex[digest[i] >> 4];
            name += hex[digest[i] & 15];
        }
        name += '.';
        name += extension(file);
        return name;
    }

  private:
    static std::string extension(const std::string& file) {
        const size_t slash = file.rfind('/');
        const size_t base = slash == std::string::npos ? 0 : slash + 1;
        const size_t dot = file.rfind('.');
        if (dot == std::string::npos || dot < base) return "img";
        std::string ext = file.substr(dot + 1);
        if (ext.empty() || ext.size() > 8) return "img";
        for (char& c : ext) {
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return "img";
        }
        return ext;
    }

    EVP_MD* md_;
    EVP_MD_CTX* ctx_;
};

void syncFileSystem(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::syncfs(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok)
        throw DbError(dberr::kDiskError,
                      QStringLiteral("no se puede sincronizar ") + textOf(folder));
}

// The new pictures of one copy: in a store that holds none yet, all go under their names into a
// new folder that then replaces the store in one rename; otherwise each under a temporary name
// beside the others, renamed once all are synced.
class NewPictures {
  public:
    NewPictures(const std::string& store, bool freshStore)
        : store_(store), fresh_(freshStore ? store + std::string(kTemp) : std::string()) {}
    ~NewPictures() { abandon(); }

    void add(const std::string& name, const std::string& bytes) {
        if (!fresh_.empty() && written_.empty() && ::mkdir(fresh_.c_str(), 0755) != 0)
            failWrite(errno, fresh_);
        filesync::writeFile(where(name).c_str(), bytes.data(), bytes.size());
        written_.push_back(name);
    }
    bool empty() const { return written_.empty(); }
    // Where the index goes so that it arrives with the pictures (empty: the store itself).
    std::string indexFolder() const { return written_.empty() ? std::string() : fresh_; }

    // Synced, then under their names in the store.
    void name(const std::function<void(const char*)>& step) {
        if (written_.empty()) return;
        syncFileSystem(store_.substr(0, store_.rfind('/') + 1));
        step("pictures");
        if (fresh_.empty()) {
            for (const std::string& n : written_)
                if (::rename((store_ + '/' + n + std::string(kTemp)).c_str(),
                             (store_ + '/' + n).c_str()) != 0)
                    failWrite(errno, store_ + '/' + n);
            written_.clear();
            filesync::syncPath(textOf(store_), true);
            return;
        }
        // The store held nothing but perhaps an old index: it gives way to the new folder.
        ::unlink((store_ + '/' + bytesOf(kIndexName)).c_str());
        if (::rmdir(store_.c_str()) != 0 && errno != ENOENT) failWrite(errno, store_);
        if (::rename(fresh_.c_str(), store_.c_str()) != 0) failWrite(errno, store_);
        written_.clear();
        filesync::syncPath(textOf(store_.substr(0, store_.rfind('/'))), true);
    }

  private:
    std::string where(const std::string& name) const {
        return fresh_.empty() ? store_ + '/' + name + std::string(kTemp) : fresh_ + '/' + name;
    }
    void abandon() {
        if (!fresh_.empty() && !written_.empty()) {
            QDir(textOf(fresh_)).removeRecursively();
            return;
        }
        for (const std::string& n : written_) ::unlink(where(n).c_str());
    }

    std::string store_, fresh_;
    std::vector<std::string> written_;
};

// A picture's bytes, when the file still has the size just seen.
// The folder of the last picture looked at, kept open, so that a picture beside it is found by
// its name alone rather than by walking its whole path again (a catalogue's pictures mostly
// share a few folders).
class Folder {
  public:
    Folder() = default;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The folder to look in and the name to look for (the whole path when it has no folder or
    // that cannot be opened).
    std::pair<int, const char*> of(const std::string& file) {
        const size_t slash = file.rfind('/');
        if (slash == std::string::npos || slash == 0) return {AT_FDCWD, file.c_str()};
        const std::string_view folder(file.data(), slash);
        if (folder != path_) {
            if (fd_ >= 0) ::close(fd_);
            path_.assign(folder);
            fd_ = ::open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
        if (fd_ < 0) return {AT_FDCWD, file.c_str()};
        return {fd_, file.c_str() + slash + 1};
    }

  private:
    std::string path_;
    int fd_ = -1;
};

// Not blocking: a path that names a pipe is not waited on (and is no picture).
int openPicture(const std::pair<int, const char*>& at) {
    return ::openat(at.first, at.second, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// A picture's bytes, read through `fd` (closed here), when the file still has the size seen.
bool readPicture(int fd, qint64 size, std::string* bytes) {
    bytes->resize(size_t(size) + 1);  // one more: a file that grew meanwhile shows it
    size_t done = 0;
    for (;;) {
        const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
        if (done == bytes->size()) break;
    }
    ::close(fd);
    bytes->resize(done);
    return qint64(done) == size;
}

}  // namespace

void Paths::add(std::string_view stored) {
    if (stored.empty() || seen_.contains(stored)) return;
    seen_.insert(paths_.emplace_back(texts_.keep(stored)));
}

void appendEscaped(std::string& out, std::string_view path) {
    // Almost every path has none of the four: appended whole.
    if (path.find_first_of("\\\t\n\r") == std::string_view::npos) {
        out += path;
        return;
    }
    for (const char c : path) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

std::string keep(const QString& catalogueFolder, const QString& storeFolder,
                 const std::vector<std::string_view>& paths,
                 const std::function<void(const char*)>& step) {
    const std::string store = bytesOf(storeFolder);
    TextArena arena;
    const std::string indexBytes = readWhole(store + '/' + bytesOf(kIndexName));
    Index index(indexBytes, arena);
    const bool trusted = indexTrusted(store, index);
    // Without a trusted index, each stored file it names is checked against the folder's list.
    std::unordered_set<std::string_view> listed;
    if (!trusted) listed = listStore(store, arena);
    auto inStore = [&](std::string_view name) {
        if (!trusted) return listed.contains(name);
        struct stat st {};
        return ::stat((store + '/' + std::string(name)).c_str(), &st) == 0;
    };
    // A store of nothing but its index (or none at all) is made anew in one piece.
    NewPictures added(store, trusted ? !holdsMoreThanIndex(store) : listed.empty());
    std::unordered_set<std::string_view> written;
    const picturepaths::Resolver resolve(catalogueFolder);
    Folder folder;
    Namer namer;
    bool indexChanged = !trusted;
    std::vector<Known> kept;  // the new index, in this copy's order
    kept.reserve(paths.size());
    std::string file, bytes, list;
    list.reserve(paths.size() * 128);
    for (const std::string_view stored : paths) {
        resolve.into(stored, &file);
        // One look at the file: a stat when the index knows it, else the opening that reads it.
        // The date in milliseconds, with no conversion of dates.
        const Known* known = index.find(file);
        struct stat st {};
        int fd = -1;
        bool seen;
        const std::pair<int, const char*> at = folder.of(file);
        if (known) {
            seen = ::fstatat(at.first, at.second, &st, 0) == 0;
        } else {
            fd = openPicture(at);
            seen = fd >= 0 && ::fstat(fd, &st) == 0;
        }
        if (!seen || !S_ISREG(st.st_mode)) {
            if (fd >= 0) ::close(fd);
            continue;  // missing now: nothing to keep
        }
        const qint64 size = st.st_size;
        const qint64 modified = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        if (known && known->size == size && known->modified == modified &&
            (trusted || listed.contains(known->file))) {
            kept.push_back(*known);
        } else {
            if (fd < 0) fd = openPicture(at);
            if (fd < 0 || !readPicture(fd, size, &bytes))
                continue;  // unreadable: left out of the copy
            const std::string name = namer(bytes, file);
            auto done = written.find(name);
            if (done == written.end()) {
                const bool there = inStore(name);
                if (!there) added.add(name, bytes);
                done = written.insert(arena.keep(name)).first;
            }
            kept.push_back({arena.keep(file), size, modified, *done});
            indexChanged = true;
        }
        list += kept.back().file;
        list += '\t';
        appendEscaped(list, stored);
        list += '\n';
    }
    indexChanged = indexChanged || !index.inOrder();
    // The lines of pictures this copy does not hold stay (another catalogue may share the store)
    // while their files are there.
    if (indexChanged)
        index.forEachUnused([&](const Known& k) {
            if (trusted || listed.contains(k.file) || written.contains(k.file)) kept.push_back(k);
        });
    const std::string indexFolder = added.indexFolder();
    if (indexChanged && !indexFolder.empty()) writeIndex(indexFolder, indexText(kept), false);
    added.name(step);
    if (!QFileInfo(storeFolder).isDir() && !QDir().mkpath(storeFolder))
        failWrite(errno ? errno : EACCES, store);
    if (indexChanged && indexFolder.empty()) {
        // Not synced: a lost index costs one more read of each picture.
        try {
            writeIndex(store, indexText(kept), false);
        } catch (const DbError&) {
        }
    }
    return list;
}

void removeLeftovers(const QString& storeFolder) {
    const QString fresh = storeFolder + QString::fromLatin1(kTemp.data(), qsizetype(kTemp.size()));
    if (QFileInfo::exists(fresh)) QDir(fresh).removeRecursively();
}

void remove(const QString& storeFolder, const std::unordered_set<std::string_view>& pictures) {
    if (pictures.empty()) return;
    const std::string store = bytesOf(storeFolder);
    TextArena arena;
    const std::string indexBytes = readWhole(store + '/' + bytesOf(kIndexName));
    Index index(indexBytes, arena);
    std::vector<Known> kept;
    index.forEachUnused([&](const Known& k) {
        if (!pictures.contains(k.file)) kept.push_back(k);
    });
    try {
        writeIndex(store, indexText(kept), true);
    } catch (const DbError&) {
        return;  // an index that cannot be written (a full disk) keeps the pictures
    }
    for (const std::string_view n : pictures) ::unlink((store + '/' + std::string(n)).c_str());
}

}  // namespace picturestore
