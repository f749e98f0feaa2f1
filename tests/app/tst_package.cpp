// The Debian package as scripts/package.sh makes it: built with nothing but the program, versioned by its
// build, its metadata and what it installs where, lintian's verdict, a desktop entry that validates, a
// manual page that is the program's --help, and a program that runs from the unpacked tree.
#include "OrvVersion.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {},
        int timeout = 2000000)
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeout))
        return {-1, {}, QStringLiteral("did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QString unzipped(const QString& gz)
{
    return run(QStringLiteral("gzip"), {QStringLiteral("-dc"), gz}).out;
}

const QString packageBuild = QStringLiteral(ORV_BINARY_DIR "/package-build");

} // namespace

class PackageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps", "desktop-file-validate", "lintian"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                if (qEnvironmentVariable("CI") == QLatin1String("true"))
                    QFAIL(qPrintable(QStringLiteral("%1 is missing (scripts/setup.sh installs it)").arg(tool)));
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
            }
        }
        QVERIFY(m_dir.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ORV_PACKAGE_BUILD"), packageBuild);
        environment.insert(QStringLiteral("ORV_PACKAGE_OUT"), m_dir.path());
        const Run built = run(QStringLiteral(ORV_SOURCE_DIR "/scripts/package.sh"), {}, environment);
        QVERIFY2(built.exitCode == 0, qPrintable(built.out.right(3000) + built.err.right(3000)));
        // Named after the version of the commit it was built from (which may be newer than this test).
        const QString name = built.out.trimmed().section(u'\n', -1);
        static const QRegularExpression debName(QStringLiteral("^orv_(.+)_amd64\\.deb$"));
        m_version = debName.match(name).captured(1);
        QVERIFY2(!m_version.isEmpty(), qPrintable(name));
        m_deb = m_dir.filePath(name);
        QVERIFY2(QFileInfo::exists(m_deb), qPrintable(QDir(m_dir.path()).entryList().join(u' ')));
    }

    // The script builds the program and what the package holds, nothing else, and its set-up asks for the
    // build's packages only: no test tools, no office suite, no database server.
    void buildsOnlyWhatThePackageHolds()
    {
        QStringList extra;
        QDirIterator files(packageBuild, QDir::Files | QDir::Executable, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString name = QFileInfo(files.next()).fileName();
            if (name.startsWith(QLatin1String("tst_")) || name.startsWith(QLatin1String("bench_")))
                extra << name;
        }
        QVERIFY2(extra.isEmpty(), qPrintable(extra.join(u' ')));

        const Run listed = run(QStringLiteral(ORV_SOURCE_DIR "/scripts/setup.sh"),
                               {QStringLiteral("package"), QStringLiteral("--list")});
        QCOMPARE(listed.exitCode, 0);
        const QStringList packages = listed.out.split(u'\n', Qt::SkipEmptyParts);
        for (const char* needed : {"g++", "cmake", "qt6-base-dev", "libzint-dev", "dpkg-dev", "librsvg2-bin"})
            QVERIFY2(packages.contains(QString::fromLatin1(needed)), needed);
        for (const QString& package : packages) {
            QVERIFY2(!package.startsWith(QLatin1String("libreoffice")) && !package.startsWith(QLatin1String("postgresql"))
                         && !package.startsWith(QLatin1String("xvfb")) && !package.startsWith(QLatin1String("fonts-")),
                     qPrintable(package));
        }
    }

    void metadata()
    {
        const Run fields = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb});
        QCOMPARE(fields.exitCode, 0);
        QMap<QString, QString> field;
        for (const QString& line : fields.out.split(u'\n')) {
            const qsizetype colon = line.indexOf(u':');
            if (colon > 0 && !line.startsWith(u' '))
                field.insert(line.left(colon), line.mid(colon + 1).trimmed());
        }
        QCOMPARE(field.value(QStringLiteral("Package")), QStringLiteral("orv"));
        QCOMPARE(field.value(QStringLiteral("Architecture")), QStringLiteral("amd64"));
        QVERIFY(!field.value(QStringLiteral("Description")).isEmpty());
        QCOMPARE(field.value(QStringLiteral("Maintainer")),
                 QStringLiteral("Repair-counter register team <orv@users.noreply.github.com>"));

        // Each build its own version: the project's, then the number of commits built from.
        const Run count = run(QStringLiteral("git"), {QStringLiteral("-C"), QStringLiteral(ORV_SOURCE_DIR),
                                                      QStringLiteral("rev-list"), QStringLiteral("--count"),
                                                      QStringLiteral("HEAD")});
        QCOMPARE(count.exitCode, 0);
        const QString version = field.value(QStringLiteral("Version"));
        QCOMPARE(version, m_version);
        const QString project = QStringLiteral("%1.%2.%3").arg(ORV_VERSION_MAJOR).arg(ORV_VERSION_MINOR).arg(ORV_VERSION_PATCH);
        QCOMPARE(version, project + u'.' + count.out.trimmed());
        // ... which apt takes as newer than the build before it and than the plain release it follows.
        const QString previous = version.section(u'.', 0, 2) + u'.' + QString::number(count.out.trimmed().toInt() - 1);
        for (const QString& older : {previous, version.section(u'.', 0, 2)}) {
            QCOMPARE(run(QStringLiteral("dpkg"), {QStringLiteral("--compare-versions"), version, QStringLiteral("gt"),
                                                  older}).exitCode, 0);
        }

        // The linked libraries as dpkg-shlibdeps found them, and what the program loads or uses at run time:
        // the PostgreSQL driver too, for a shop on a server.
        QStringList depends;
        for (const QString& entry : field.value(QStringLiteral("Depends")).split(u','))
            depends << entry.trimmed().section(u' ', 0, 0);
        for (const char* package : {"libqt6widgets6", "libqt6printsupport6", "libqt6sql6", "libzint2.11",
                                    "libxlsxwriter4", "libmdb3", "libqt6sql6-sqlite", "libqt6sql6-psql",
                                    "qt6-qpa-plugins", "qt6-translations-l10n", "fonts-farsiweb"})
            QVERIFY2(depends.contains(QString::fromLatin1(package)), package);
    }

    void contents()
    {
        const Run listing = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_deb});
        QCOMPARE(listing.exitCode, 0);
        QStringList files;
        for (const QString& line : listing.out.split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(u'd'))
                files << line.section(u' ', -1);
        }
        QStringList expected{"./usr/bin/orv", "./usr/share/applications/orv.desktop",
                             "./usr/share/icons/hicolor/scalable/apps/orv.svg", "./usr/share/orv/orv-help.html",
                             "./usr/share/man/man1/orv.1.gz", "./usr/share/doc/orv/copyright",
                             "./usr/share/doc/orv/changelog.gz"};
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            expected << QStringLiteral("./usr/share/icons/hicolor/%1x%1/apps/orv.png").arg(size);
        expected.sort();
        files.sort();
        QCOMPARE(files, expected);
        QVERIFY(listing.out.contains(QStringLiteral("-rwxr-xr-x root/root")));
    }

    // No error and no warning of lintian (its notes for information may stand).
    void lintianFindsNothingToMend()
    {
        const Run checked = run(QStringLiteral("lintian"), {QStringLiteral("--allow-root"), m_deb});
        QStringList complaints;
        for (const QString& line : (checked.out + checked.err).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("E:")) || line.startsWith(QLatin1String("W:")))
                complaints << line;
        }
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(u'\n')));
        QCOMPARE(checked.exitCode, 0);
    }

    void unpackedProgramDocumentsAndDesktopEntry()
    {
        const QString root = m_dir.filePath(QStringLiteral("root"));
        QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, root}).exitCode, 0);
        const QString desktop = root + QStringLiteral("/usr/share/applications/orv.desktop");
        const Run validated = run(QStringLiteral("desktop-file-validate"), {desktop});
        QVERIFY2(validated.exitCode == 0 && validated.out.trimmed().isEmpty(), qPrintable(validated.out + validated.err));
        QFile entry(desktop);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        for (const char* line : {"Name=", "Name[fa]=برنامه ثبت تعمیرات", "Comment=", "Exec=orv", "Icon=orv",
                                 "Categories=", "StartupNotify=true"})
            QVERIFY2(text.contains(QString::fromUtf8(line)), line);

        const QString program = root + QStringLiteral("/usr/bin/orv");
        const Run version = run(program, {QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out.trimmed(), QStringLiteral("orv ") + m_version);

        // The manual page: the version, and every command and option the --help text lists.
        const QString manual = unzipped(root + QStringLiteral("/usr/share/man/man1/orv.1.gz"));
        QVERIFY2(manual.startsWith(QStringLiteral(".TH ORV 1 ")) && manual.contains(m_version),
                 qPrintable(manual.left(200)));
        const Run help = run(program, {QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        static const QRegularExpression commandLine(QStringLiteral("^  (orv \\S+)"), QRegularExpression::MultilineOption);
        int commands = 0;
        for (auto match = commandLine.globalMatch(help.out); match.hasNext(); ++commands) {
            QString command = match.next().captured(1);
            command.replace(u'-', QStringLiteral("\\-"));
            QVERIFY2(manual.contains(QStringLiteral(".B ") + command), qPrintable(command));
        }
        QVERIFY(commands >= 9);

        // The help page tells how a backup is put back: the backup window's restore button or orv restore,
        // where the database is, and only into an empty database for a shop on a server.
        QFile helpPage(root + QStringLiteral("/usr/share/orv/orv-help.html"));
        QVERIFY(helpPage.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(helpPage.readAll());
        for (const char* words : {"~/.local/share/orv/orv.db", "«بازگرداندن پشتیبان»", "orv restore ORV-", "orv copy-db ORV-", "خالی"})
            QVERIFY2(page.contains(QString::fromUtf8(words)), words);
        QVERIFY(!page.contains(QStringLiteral("در پوشه برنامه بگذارید")));

        // The changelog's latest entry is this build's; the copyright file names who holds the rights.
        const QString changelog = unzipped(root + QStringLiteral("/usr/share/doc/orv/changelog.gz"));
        QVERIFY2(changelog.startsWith(QStringLiteral("orv (") + m_version + QStringLiteral(") ")), qPrintable(changelog));
        QFile copyright(root + QStringLiteral("/usr/share/doc/orv/copyright"));
        QVERIFY(copyright.open(QIODevice::ReadOnly));
        QVERIFY(copyright.readAll().contains("Copyright: 2026 Repair-counter register team"));
    }

private:
    QTemporaryDir m_dir;
    QString m_deb;
    QString m_version;
};

QTEST_GUILESS_MAIN(PackageTest)
#include "tst_package.moc"
