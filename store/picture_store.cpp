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

// The store's memory of what it read: resolved path -> size, date (ms) and stored file. Its
// texts live in the index file's bytes or in the arena of the copy's work.
struct Known {
    qint64 size = 0, modified = 0;
    std::string_view file;
};
using Index = std::unordered_map<std::string_view, Known>;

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

// "path<TAB>size<TAB>date<TAB>file" per line, read from `text`; a line of another shape is
// skipped.
Index readIndex(const std::string& text, TextArena& arena) {
    Index index;
    index.reserve(text.size() / 100);
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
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
            std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), k.modified).ec !=
                std::errc())
            continue;
        k.file = fields[3];
        const std::string_view path = fields[0].find('\\') == std::string_view::npos
                                          ? fields[0]
                                          : arena.keep(unescaped(fields[0]));
        index.insert_or_assign(path, k);
    }
    return index;
}

// What the store folder holds, read once: its pictures' names, and whether it holds anything
// but its index. Temporary files a stopped copy left are removed on the way.
struct Contents {
    std::unordered_set<std::string_view> pictures;
    bool onlyIndex = true;
};

Contents readStore(const std::string& store, TextArena& arena) {
    Contents c;
    DIR* dir = ::opendir(store.c_str());
    if (!dir) return c;
    const std::string index = bytesOf(kIndexName);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name == "." || name == ".." || name == index) continue;
        if (name.ends_with(kTemp)) {
            ::unlink((store + '/' + std::string(name)).c_str());
            continue;
        }
        c.onlyIndex = false;
        if (e->d_type == DT_REG || e->d_type == DT_UNKNOWN) c.pictures.insert(arena.keep(name));
    }
    ::closedir(dir);
    return c;
}

// Only the entries whose stored file is still there; a cache, so written without a sync.
std::string indexText(const Index& index, const std::unordered_set<std::string_view>& present) {
    std::string out;
    out.reserve(index.size() * 150);
    char number[24];
    for (const auto& [path, k] : index) {
        if (!present.contains(k.file)) continue;
        appendEscaped(out, path);
        out += '\t';
        out.append(number, std::to_chars(number, number + sizeof number, k.size).ptr);
        out += '\t';
        out.append(number, std::to_chars(number, number + sizeof number, k.modified).ptr);
        out += '\t';
        out += k.file;
        out += '\n';
    }
    return out;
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
bool readPicture(const std::string& file, qint64 size, std::string* bytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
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
    Index index = readIndex(indexBytes, arena);
    Contents present = readStore(store, arena);
    // A store of nothing but its index (or none at all) is made anew in one piece.
    NewPictures added(store, present.onlyIndex);
    const picturepaths::Resolver resolve(catalogueFolder);
    Namer namer;
    bool indexChanged = false;
    std::string file, bytes, list;
    list.reserve(paths.size() * 128);
    for (const std::string_view stored : paths) {
        resolve.into(stored, &file);
        // One stat; the date in milliseconds, with no conversion of dates.
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;  // missing now: nothing to keep
        const qint64 size = st.st_size;
        const qint64 modified = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        std::string_view held;
        const auto known = index.find(file);
        if (known != index.end() && known->second.size == size &&
            known->second.modified == modified && present.pictures.contains(known->second.file)) {
            held = known->second.file;
        } else {
            if (!readPicture(file, size, &bytes)) continue;  // unreadable: left out of the copy
            const std::string name = namer(bytes, file);
            auto stored = present.pictures.find(name);
            if (stored == present.pictures.end()) {
                added.add(name, bytes);
                stored = present.pictures.insert(arena.keep(name)).first;
            }
            held = *stored;
            index.insert_or_assign(arena.keep(file), Known{size, modified, held});
            indexChanged = true;
        }
        list += held;
        list += '\t';
        appendEscaped(list, stored);
        list += '\n';
    }
    const std::string indexFolder = added.indexFolder();
    if (indexChanged && !indexFolder.empty()) {
        const std::string text = indexText(index, present.pictures);
        filesync::writeFile((indexFolder + '/' + bytesOf(kIndexName)).c_str(), text.data(),
                            text.size());
    }
    added.name(step);
    if (!QFileInfo(storeFolder).isDir() && !QDir().mkpath(storeFolder))
        failWrite(errno ? errno : EACCES, store);
    if (indexChanged && indexFolder.empty()) {
        // Replaced, not synced: losing it costs one more read of each picture.
        const std::string text = indexText(index, present.pictures);
        const std::string path = store + '/' + bytesOf(kIndexName);
        try {
            filesync::writeFile((path + std::string(kTemp)).c_str(), text.data(), text.size());
            if (::rename((path + std::string(kTemp)).c_str(), path.c_str()) != 0)
                ::unlink((path + std::string(kTemp)).c_str());
        } catch (const DbError&) {
        }
    }
    return list;
}

void removeLeftovers(const QString& storeFolder) {
    const QString fresh = storeFolder + QString::fromLatin1(kTemp.data(), qsizetype(kTemp.size()));
    if (QFileInfo::exists(fresh)) QDir(fresh).removeRecursively();
}

void removeUnlisted(const QString& storeFolder, const std::unordered_set<std::string>& listed) {
    const std::string store = bytesOf(storeFolder);
    TextArena arena;
    for (const std::string_view n : readStore(store, arena).pictures)
        if (!listed.contains(std::string(n))) ::unlink((store + '/' + std::string(n)).c_str());
}

}  // namespace picturestore
