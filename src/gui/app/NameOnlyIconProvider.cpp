/*
 * Answers icons and type names from the path alone: roots are drives, folders are folders, and any
 * other entry gets the mime type matched on its file name's extension. One static instance serves
 * every file view, so no view has to own it.
 */
#include "gui/app/NameOnlyIconProvider.h"

#include <QCoreApplication>
#include <QMimeDatabase>

namespace orv {

namespace {

// The file's name only: a mime look-up by path would read the file when its name says nothing.
QMimeType typeByName(const QFileInfo& info)
{
    // A name with no known extension gets the default type, application/octet-stream, rather than
    // a look at its contents.
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

} // namespace

NameOnlyIconProvider::NameOnlyIconProvider()
{
    setOptions(DontUseCustomDirectoryIcons);
}

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    const QMimeType mime = typeByName(info);
    const QIcon fallback = icon(File);
    // Theme icon first, then the generic family's icon, then the plain file icon; e.g. "notes.txt"
    // tries "text-plain", then "text-x-generic".
    return QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName(), fallback));
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    if (info.isRoot())
        return QCoreApplication::translate("QAbstractFileIconProvider", "Drive");
    if (info.isDir())
        return QCoreApplication::translate("QAbstractFileIconProvider", "Folder");
    const QMimeType mime = typeByName(info);
    // Falls back to the mime name when the type has no description.
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

NameOnlyIconProvider* NameOnlyIconProvider::shared()
{
    // Built on the first call and kept until the program exits.
    static NameOnlyIconProvider provider;
    return &provider;
}

} // namespace orv
