/*
 * Installs the desktop entry, MIME package and icon, then registers them with the desktop's tools.
 * apply() drives everything: writeFile() and runTool() each return a Result, and the first failed
 * one ends the run with its message, leaving the files written so far in place. The files must
 * come before the tools, because the databases are built from them. The public fields set in the
 * constructor decide the paths and the programs used, so changing them before apply() redirects
 * every step.
 */
#include "platform/desktopassociation.h"

#include "platform/desktopentry.h"
#include "platform/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

using Result = DesktopAssociation::Result;

Result failed(const QString& message)
{
    return Result{false, message};
}

// Creates the missing folders, writes the content through SaveFile and sets the permissions last,
// once the file stands under its final name.
Result writeFile(const QString& path, const QByteArray& content)
{
    const QString what = QStringLiteral("'%1' の設定に失敗しました").arg(QDir::toNativeSeparators(path));
    // Empty content counts as a failure; this is where an icon that the constructor could not read
    // is reported.
    if (content.isEmpty())
        return failed(what);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(what + QStringLiteral("\nフォルダを作れません: ") + QFileInfo(path).absolutePath());
    SaveFile file(path, SaveFile::Streams::Refuse);
    if (!file.open(QIODevice::WriteOnly))
        return failed(what + QLatin1Char('\n') + file.errorString());
    // The result of write() is not looked at here; commit() is the check that decides.
    file.write(content);
    if (!file.commit())
        return failed(what + QLatin1Char('\n') + file.errorString());
    // Readable by the desktop's services whatever the user's umask left out.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return {};
}

// Runs a helper program with its arguments (no shell in between) and waits
// for it; a helper that does not start, fails or hangs is named with its
// arguments and what it said.
Result runTool(const QString& program, const QStringList& arguments, int timeoutMs)
{
    // The joined command serves the messages only; the process gets its arguments as a list, so
    // spaces in a path do no harm.
    const QString command = (QStringList{program} + arguments).join(QLatin1Char(' '));
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A helper that reads its standard input meets the end of file at once instead of waiting for
    // the user.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(timeoutMs))
        return failed(QStringLiteral("'%1' を実行できませんでした\n%2").arg(command, process.errorString()));
    // Starting and finishing are timed separately, so a limit of 60000 ms allows up to 120000 ms
    // in all.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Gives the killed process a second to end, so that QProcess is not destroyed while it
        // still runs.
        process.waitForFinished(1000);
        return failed(QStringLiteral("'%1' が終わりませんでした").arg(command));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The exit code means nothing after a crash, so the message shows -1 instead.
        const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        QString message = QStringLiteral("'%1' の実行に失敗しました（終了コード %2）")
                              .arg(command, QString::number(code));
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        // At most 500 characters of the helper's output go into the message.
        if (!said.isEmpty())
            message += QLatin1Char('\n') + said.left(500);
        return failed(message);
    }
    return {};
}

// Returns the full path, or an empty string when no such executable is found; apply() decides
// whether that is an error.
QString findTool(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

} // namespace

DesktopAssociation::DesktopAssociation()
    : programPath(QCoreApplication::applicationFilePath())
    , dataHome(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
    , configHome(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
{
    QFile icon(QStringLiteral(":/mivro/icons/mivro.svg"));
    // On failure iconSvg stays empty, and apply() stops at the icon step.
    if (icon.open(QIODevice::ReadOnly))
        iconSvg = icon.readAll();
}

QString DesktopAssociation::desktopEntryPath() const
{
    return dataHome + QStringLiteral("/applications/") + QLatin1String(DesktopIds::desktopFile);
}

QString DesktopAssociation::mimePackagePath() const
{
    return dataHome + QStringLiteral("/mime/packages/") + QLatin1String(DesktopIds::appId)
        + QStringLiteral(".xml");
}

QString DesktopAssociation::iconPath() const
{
    return dataHome + QStringLiteral("/icons/hicolor/scalable/apps/") + QLatin1String(DesktopIds::appId)
        + QStringLiteral(".svg");
}

QString DesktopAssociation::mimeAppsListPath() const
{
    return configHome + QStringLiteral("/mimeapps.list");
}

DesktopAssociation::Result DesktopAssociation::apply() const
{
    if (Result r = writeFile(desktopEntryPath(), DesktopEntryText(programPath)); !r.ok)
        return r;
    if (Result r = writeFile(mimePackagePath(), MimeTypePackageText()); !r.ok)
        return r;
    if (Result r = writeFile(iconPath(), iconSvg); !r.ok)
        return r;

    // Without its database no program knows the new type.
    const QString mimeTool = findTool(updateMimeDatabase);
    if (mimeTool.isEmpty())
        return failed(QStringLiteral("'%1' が見つかりません（shared-mime-info をインストールしてください）")
                          .arg(updateMimeDatabase));
    // The tool takes the mime folder itself and looks for the packages in its "packages"
    // subfolder, where mimePackagePath() points.
    if (Result r = runTool(mimeTool, {dataHome + QStringLiteral("/mime")}, toolTimeoutMs); !r.ok)
        return r;

    // The desktop-entry cache only speeds up the lookup of handlers; the
    // desktops find the entry without it.
    if (const QString desktopTool = findTool(updateDesktopDatabase); !desktopTool.isEmpty()) {
        // A missing tool is passed over, but one that runs and fails still ends apply().
        if (Result r = runTool(desktopTool, {dataHome + QStringLiteral("/applications")}, toolTimeoutMs);
            !r.ok)
            return r;
    }

    const QString desktopFile = QLatin1String(DesktopIds::desktopFile);
    const QString mimeType = QLatin1String(DesktopIds::mimeType);
    // Once xdg-mime is found its result is final: when it fails, mimeapps.list is not tried
    // instead.
    if (const QString xdg = findTool(xdgMime); !xdg.isEmpty())
        return runTool(xdg, {QStringLiteral("default"), desktopFile, mimeType}, toolTimeoutMs);

    QByteArray list;
    // A missing file counts as an empty list. One that exists but cannot be read must stop here,
    // since writing would wipe out the user's other defaults.
    if (QFile existing(mimeAppsListPath()); existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return failed(QStringLiteral("'%1' の設定に失敗しました\n%2")
                              .arg(QDir::toNativeSeparators(mimeAppsListPath()), existing.errorString()));
        list = existing.readAll();
    }
    return writeFile(mimeAppsListPath(), MimeAppsListWithDefault(list, mimeType, desktopFile));
}

// Copies the list line by line, putting the new entry right below the first "[Default
// Applications]" header. For type t and file new.desktop, the lines "[Default Applications]",
// "t=old.desktop", "u=x.desktop" become the header, "t=new.desktop;", "u=x.desktop".
QByteArray MimeAppsListWithDefault(const QByteArray& list, const QString& mimeType,
                                   const QString& desktopFile)
{
    const QByteArray group = "[Default Applications]";
    const QByteArray entry = mimeType.toUtf8() + '=' + desktopFile.toUtf8() + ';';
    QList<QByteArray> lines = list.split('\n');
    // A closing line end leaves an empty last piece; kept, it would add a blank line on every run.
    // An empty list becomes no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    QList<QByteArray> out;
    bool inGroup = false;
    bool written = false;
    for (const QByteArray& line : std::as_const(lines)) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            // Any other header ends the group, so the same type under another group is left alone.
            // If the group appears twice, `written` prevents a second entry.
            inGroup = trimmed == group;
            out.append(line);
            if (inGroup && !written) {
                out.append(entry);
                written = true;
            }
            continue;
        }
        // The earlier default of the type gives way to the new one.
        if (inGroup && trimmed.split('=').first().trimmed() == mimeType.toUtf8())
            continue;
        out.append(line);
    }
    // Without the group it is added at the end, after one blank line unless the text is empty or
    // already ends with one.
    if (!written) {
        if (!out.isEmpty() && !out.last().trimmed().isEmpty())
            out.append(QByteArray());
        out.append(group);
        out.append(entry);
    }
    return out.join('\n') + '\n';
}
