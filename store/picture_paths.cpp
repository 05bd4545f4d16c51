/*
 * Converts between the path a user picks for a picture and the form the catalogue stores. A file
 * inside the catalogue's folder is stored relative to it; any other file keeps its path as chosen.
 * resolve() and Resolver turn stored paths back into files, and Resolver works on bytes.
 */
#include "store/picture_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace picturepaths {

QString toStored(const QString& catalogueFolder, const QString& chosen) {
    if (chosen.isEmpty() || catalogueFolder.isEmpty()) return chosen;
    const QString file = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    const QString folder = QDir::cleanPath(QFileInfo(catalogueFolder).absoluteFilePath());
    // The prefix always ends in "/", so a sibling folder such as "/home/a/cat2" does not match
    // "/home/a/cat". For example, folder "/home/a/cat" and chosen file "/home/a/cat/fotos/b.jpg"
    // give "fotos/b.jpg".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (!file.startsWith(prefix)) return chosen;
    return file.mid(prefix.size());
}

QString resolve(const QString& catalogueFolder, const QString& stored) {
    if (stored.isEmpty() || QDir::isAbsolutePath(stored) || catalogueFolder.isEmpty())
        return stored;
    return QDir::cleanPath(catalogueFolder + QLatin1Char('/') + stored);
}

Resolver::Resolver(const QString& catalogueFolder) : folder_(catalogueFolder) {
    if (catalogueFolder.isEmpty()) return;
    const QByteArray clean = QFile::encodeName(QDir::cleanPath(catalogueFolder));
    prefix_.assign(clean.constData(), size_t(clean.size()));
    if (prefix_.empty() || prefix_.back() != '/') prefix_ += '/';
}

std::string Resolver::operator()(std::string_view stored) const {
    std::string file;
    into(stored, &file);
    return file;
}

void Resolver::into(std::string_view stored, std::string* file) const {
    if (stored.empty() || folder_.isEmpty() || stored.front() == '/') {
        file->assign(stored);
        return;
    }
    // A leading "." or ":", a final "/", or a "/." or "//" anywhere sends the path through
    // resolve() so that cleanPath handles it. For example, "fotos/b.jpg" is joined directly to the
    // prefix, while "../b.jpg" is not.
    const bool plain = stored.front() != '.' && stored.front() != ':' && stored.back() != '/' &&
                       stored.find("/.") == std::string_view::npos &&
                       stored.find("//") == std::string_view::npos;
    if (plain) {
        file->assign(prefix_);
        file->append(stored);
        return;
    }
    const QByteArray resolved = QFile::encodeName(
        resolve(folder_, QString::fromUtf8(stored.data(), qsizetype(stored.size()))));
    file->assign(resolved.constData(), size_t(resolved.size()));
}

}  // namespace picturepaths
