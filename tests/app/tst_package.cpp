// The Debian package built from the build tree: its name, its metadata and what it installs where, a
// desktop entry that validates, and a program that runs from the unpacked tree.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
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

Run run(const QString& program, const QStringList& arguments, int timeout = 600000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeout))
        return {-1, {}, QStringLiteral("did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class PackageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps", "desktop-file-validate"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                if (qEnvironmentVariable("CI") == QLatin1String("true"))
                    QFAIL(qPrintable(QStringLiteral("%1 is missing (scripts/setup.sh installs it)").arg(tool)));
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
            }
        }
        QVERIFY(m_dir.isValid());
        const Run built = run(QStringLiteral("cpack"), {QStringLiteral("--config"),
                                                        QStringLiteral(ORV_BINARY_DIR "/CPackConfig.cmake"),
                                                        QStringLiteral("-B"), m_dir.path()});
        QVERIFY2(built.exitCode == 0, qPrintable(built.out + built.err));
        m_deb = m_dir.filePath(QStringLiteral("orv_" ORV_VERSION "_amd64.deb"));
        QVERIFY2(QFileInfo::exists(m_deb), qPrintable(QDir(m_dir.path()).entryList().join(u' ')));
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
        QCOMPARE(field.value(QStringLiteral("Version")), QStringLiteral(ORV_VERSION));
        QCOMPARE(field.value(QStringLiteral("Architecture")), QStringLiteral("amd64"));
        QVERIFY(!field.value(QStringLiteral("Description")).isEmpty());
        // The linked libraries as dpkg-shlibdeps found them, and what the program loads or uses at run time.
        QStringList depends;
        for (const QString& entry : field.value(QStringLiteral("Depends")).split(u','))
            depends << entry.trimmed().section(u' ', 0, 0);
        for (const char* package : {"libqt6widgets6", "libqt6printsupport6", "libqt6sql6", "libzint2.11",
                                    "libxlsxwriter4", "libmdb3", "libqt6sql6-sqlite", "qt6-qpa-plugins",
                                    "qt6-translations-l10n", "fonts-farsiweb"})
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
                             "./usr/share/icons/hicolor/scalable/apps/orv.svg", "./usr/share/orv/orv-help.html"};
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            expected << QStringLiteral("./usr/share/icons/hicolor/%1x%1/apps/orv.png").arg(size);
        expected.sort();
        files.sort();
        QCOMPARE(files, expected);
        QVERIFY(listing.out.contains(QStringLiteral("-rwxr-xr-x root/root")));
    }

    void unpackedProgramAndDesktopEntry()
    {
        const QString root = m_dir.filePath(QStringLiteral("root"));
        QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, root}).exitCode, 0);
        const QString desktop = root + QStringLiteral("/usr/share/applications/orv.desktop");
        const Run validated = run(QStringLiteral("desktop-file-validate"), {desktop});
        QVERIFY2(validated.exitCode == 0 && validated.out.trimmed().isEmpty(), qPrintable(validated.out + validated.err));
        QFile entry(desktop);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        for (const char* line : {"Name=", "Name[fa]=برنامه ثبت تعمیرات", "Comment=", "Exec=orv", "Icon=orv", "Categories="})
            QVERIFY2(text.contains(QString::fromUtf8(line)), line);

        QProcess program;
        program.start(root + QStringLiteral("/usr/bin/orv"), {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()).trimmed(), QStringLiteral("orv " ORV_VERSION));
    }

private:
    QTemporaryDir m_dir;
    QString m_deb;
};

QTEST_GUILESS_MAIN(PackageTest)
#include "tst_package.moc"
