/*
 * A Qt translator that answers from a fixed table of Persian texts for the program's own messages
 * and for a few texts Qt's own translation lacks. The constructor copies each row of kEntries into
 * m_texts, keyed by the pair of context and English source text. translate() looks that pair up
 * and returns the Persian. Paths, file names, commands and product names inside the Persian are
 * wrapped by LTR so they keep their left-to-right order. Placeholders such as %1 and %2 survive
 * the lookup unchanged, so the caller's arguments fill them afterwards, in whatever position the
 * Persian sentence puts them.
 */
#include "core/text/PersianMessages.h"

namespace orv {

namespace {

// Left-to-right isolate around a path, a file name or a command inside the Persian text.
#define LTR(text) "\u2066" text "\u2069"

// One row of the table. All three members point at string literals, which have static storage, so
// plain pointers stay valid for the program's whole run.
struct Entry
{
    // The context Qt passes to translate(). The same English text under two contexts makes two
    // separate entries, as "The database connection is not open." shows under Database, DataSet
    // and DatabaseRestore.
    const char* context;
    // Must match the caller's source text byte for byte, punctuation and spacing included. The
    // entry " Nothing was imported." starts with a space and would not be found if the caller's
    // text lacked it.
    const char* english;
    // UTF-8 text, decoded with QString::fromUtf8. LTR relies on adjacent literals joining, so
    // LTR("%1") inside a sentence puts U+2066 before the placeholder and U+2069 after it. Where
    // the English joins a system's detail with ": %2", the Persian usually starts that detail on a
    // line of its own with "\n%2". Likewise " Nothing was imported." becomes a new line rather
    // than a continuation of the sentence before it.
    const char* persian;
};

// A system's or a library's own text (the %n after a line break) follows the Persian sentence as it came.
const Entry kEntries[] = {
    // Opening a database.
    {"Database", "Cannot open the database '%1': %2", "پایگاه داده " LTR("%1") " باز نشد.\n%2"},
    {"Database", "'%1' is not a database this program can open: %2",
     "فایل " LTR("%1") " پایگاه داده‌ای نیست که این برنامه بتواند باز کند؛ شاید فایل دیگری است یا آسیب دیده "
     "است.\n%2"},
    {"Database", "The PostgreSQL driver is not installed (Debian package libqt6sql6-psql).",
     "برنامه نمی‌تواند به سرور پایگاه داده وصل شود: راه‌انداز " LTR("PostgreSQL") " روی این رایانه نصب نیست. مسئول رایانه "
     "بسته " LTR("libqt6sql6-psql") " را نصب کند."},
    {"Database", "The server database '%1' holds no register; make one with: orv init-db %1",
     "پایگاه داده " LTR("%1") " روی سرور جدول‌های برنامه را ندارد. مسئول سرور آنها را با فرمان "
     LTR("orv init-db %1") " بسازد."},
    {"Database", "'%1' is a directory, not a database file.", LTR("%1") " یک پوشه است، نه فایل پایگاه داده."},
    {"Database", "Could not find file '%1'.",
     "فایل " LTR("%1") " پیدا نشد؛ شاید جابجا یا پاک شده یا فلش آن جدا شده است."},
    {"Database", "'%1' is not this program's database: it has no table %2. Nothing was done.",
     "فایل " LTR("%1") " پایگاه داده این برنامه نیست: جدول " LTR("%2") " را ندارد. کاری روی آن انجام نشد."},
    {"Database", "A file already exists at '%1'; it was left as it is.",
     "فایلی از پیش در " LTR("%1") " هست؛ به آن دست زده نشد."},
    {"Database", "The database connection is not open.", "ارتباط با پایگاه داده باز نیست."},
    {"DataSet", "The database connection is not open.", "ارتباط با پایگاه داده باز نیست."},
    {"ServerAddress", "'%1' is not a valid server address: %2", "نشانی سرور " LTR("%1") " درست نیست.\n%2"},
    {"ServerAddress", "'%1': the port '%2' is no port number",
     "در نشانی " LTR("%1") "، درگاه " LTR("%2") " شماره درگاه نیست."},

    // Values typed into a receipt.
    {"DataSet", "'%1' is not a valid integer value for field '%2'",
     LTR("%1") " برای ستون " LTR("%2") " عدد درستی نیست."},
    {"DataSet", "'%1' is not a valid amount for field '%2'", LTR("%1") " برای ستون " LTR("%2") " مبلغ درستی نیست."},
    {"DataSet", "Field '%1' takes at most %2 characters; the text has %3.",
     "ستون " LTR("%1") " دست‌بالا %2 نویسه می‌گیرد؛ این متن %3 نویسه دارد."},

    // The old program's Access file.
    {"MdbFile", "Could not find file '%1'.", "فایل " LTR("%1") " پیدا نشد؛ شاید جابجا یا پاک شده یا فلش آن جدا شده است."},
    {"MdbFile", "Cannot read '%1': %2", "فایل " LTR("%1") " خوانده نشد.\n%2"},
    {"MdbFile", "'%1' is not an Access database (.mdb).",
     "فایل " LTR("%1") " پایگاه داده " LTR("Access") " برنامه قدیمی (" LTR(".mdb") ") نیست."},
    {"MdbFile", "'%1' cannot be read as an Access database.",
     "فایل " LTR("%1") " را نمی‌توان مانند پایگاه داده " LTR("Access") " خواند؛ شاید آسیب دیده است."},
    {"MdbFile", "'%1' is incomplete: the file breaks off before its end (an interrupted copy?).",
     "فایل " LTR("%1") " کامل نیست: پیش از پایانش بریده شده است (شاید کپی آن نیمه‌کاره مانده است)."},
    {"MdbFile", "'%1' is damaged: its list of tables cannot be read.",
     "فایل " LTR("%1") " آسیب دیده است: فهرست جدول‌هایش خوانده نمی‌شود."},
    {"MdbFile", "'%1' is damaged: table %2 cannot be read.",
     "فایل " LTR("%1") " آسیب دیده است: جدول " LTR("%2") " خوانده نمی‌شود."},
    {"MdbFile", "'%1' is damaged: a row of %2 cannot be read.",
     "فایل " LTR("%1") " آسیب دیده است: یکی از ردیف‌های جدول " LTR("%2") " خوانده نمی‌شود."},
    {"MdbFile", "'%1' is incomplete: table %2 breaks off after %3 of its %4 rows.",
     "فایل " LTR("%1") " کامل نیست: جدول " LTR("%2") " پس از %3 ردیف از %4 ردیفش بریده شده است."},
    {"MdbFile", "Table %1 has no column %2.", "جدول " LTR("%1") " ستون " LTR("%2") " را ندارد."},
    {"MdbFile", "No Access database is open.", "هیچ پایگاه داده " LTR("Access") " باز نیست."},

    // Bringing it across.
    {"MdbImporter", "Table %1 of the old file has no column %2.",
     "جدول " LTR("%1") " در فایل قدیمی ستون " LTR("%2") " را ندارد."},
    {"MdbImporter", "Column %1.%2 of the old file holds %3 values, where %4 are expected.",
     "ستون " LTR("%1.%2") " در فایل قدیمی از نوع " LTR("%3") " است، ولی باید %4 باشد."},
    {"MdbImporter", "texts", "متن"},
    {"MdbImporter", "numbers", "عدد"},
    {"MdbImporter", "The row with %1 %2", "ردیفی که " LTR("%1") " آن %2 است"},
    {"MdbImporter", "Row %1", "ردیف %1"},
    {"MdbImporter", "%1 of table %2 %3.", "%1 در جدول " LTR("%2") " %3."},
    {"MdbImporter", "has no %1", LTR("%1") " ندارد"},
    {"MdbImporter", "has '%1' in %2, which is not a whole number", "در " LTR("%2") " مقدار «%1» را دارد که عدد درستی نیست"},
    {"MdbImporter", "has the amount '%1' in %2, which cannot be kept exactly",
     "در " LTR("%2") " مبلغ «%1» را دارد که درست و بی‌کم‌وکاست نگه داشته نمی‌شود"},
    {"MdbImporter", "has a text of %1 characters in %2, which holds at most %3: \"%4\"",
     "در " LTR("%2") " متنی %1 نویسه‌ای دارد، ولی این ستون دست‌بالا %3 نویسه می‌گیرد: «%4»"},
    {"MdbImporter", "%1 of table %2 cannot be stored: %3", "%1 در جدول " LTR("%2") " ذخیره نشد.\n%3"},
    {"MdbImporter", "Cancelled.", "لغو شد."},
    {"MdbImporter", "The old file has no table %1.", "فایل قدیمی جدول " LTR("%1") " را ندارد."},
    {"MdbImporter", "A file already exists at '%1'; it was left as it is.",
     "فایلی از پیش در " LTR("%1") " هست؛ به آن دست زده نشد."},
    {"MdbImporter", "The folder of '%1' does not exist.", "پوشه‌ای که " LTR("%1") " باید در آن ساخته شود وجود ندارد."},
    {"MdbImporter", " Nothing was imported.", "\nچیزی آورده نشد."},
    {"MdbImporter", "Cannot write in the folder of '%1': %2", "در پوشه " LTR("%1") " نمی‌توان نوشت.\n%2"},
    {"MdbImporter", "A file appeared at '%1' meanwhile; it was left as it is.",
     "در این میان فایلی در " LTR("%1") " پیدا شد؛ به آن دست زده نشد."},
    {"MdbImporter", "Cannot put the new database in place at '%1': %2",
     "پایگاه داده تازه در " LTR("%1") " گذاشته نشد.\n%2"},
    {"MdbImporter",
     "Bringing the receipts of orv.mdb across was cancelled; nothing was written. They come across at the next start.",
     "آوردن رسیدهای " LTR("orv.mdb") " لغو شد و چیزی نوشته نشد. در اجرای بعدی برنامه آورده می‌شوند."},
    {"MdbImporter", "The receipts of orv.mdb could not be brought across: %1",
     "رسیدهای " LTR("orv.mdb") " آورده نشد.\n%1"},
    {"MdbImporter", "1 receipt was brought across from orv.mdb into the new database orv.db; orv.mdb was left as it is.",
     "۱ رسید از " LTR("orv.mdb") " به پایگاه داده تازه " LTR("orv.db") " آورده شد؛ به " LTR("orv.mdb") " دست زده نشد."},
    {"MdbImporter", "%1 receipts were brought across from orv.mdb into the new database orv.db; orv.mdb was left as it is.",
     "%1 رسید از " LTR("orv.mdb") " به پایگاه داده تازه " LTR("orv.db") " آورده شد؛ به " LTR("orv.mdb") " دست زده نشد."},

    // Backups, exports and the temporaries they write.
    {"SqliteCopy", "A change is being saved; try again when it is done.",
     "در همین لحظه تغییری در حال ذخیره شدن است؛ پس از آن دوباره امتحان کنید."},
    {"SqliteCopy", "Cannot open %1", LTR("%1") " باز نشد."},
    {"DatabaseBackup", "This database cannot be copied into a file.", "از این پایگاه داده نمی‌توان فایل پشتیبان ساخت."},

    // Restoring a backup.
    {"DatabaseRestore", "The backup %1 was not found.", "فایل پشتیبان " LTR("%1") " پیدا نشد."},
    {"DatabaseRestore", "%1 is a folder, not a backup file.", LTR("%1") " یک پوشه است، نه فایل پشتیبان."},
    {"DatabaseRestore", "%1 is the program's database itself; choose one of its backups.",
     LTR("%1") " خود پایگاه داده برنامه است، نه پشتیبان آن؛ یکی از فایل‌های پشتیبان را برگزینید."},
    {"DatabaseRestore", "%1 is a file SQLite keeps beside a database, not a backup.",
     LTR("%1") " فایلی است که SQLite کنار یک پایگاه داده نگه می‌دارد، نه فایل پشتیبان."},
    {"DatabaseRestore", "The folder %1 could not be made.", "پوشه " LTR("%1") " ساخته نشد."},
    {"DatabaseRestore", "The backup %1 could not be read.", "فایل پشتیبان " LTR("%1") " خوانده نشد و چیزی تغییر نکرد."},
    {"DatabaseRestore", "The backup %1 could not be copied into %2: %3",
     "فایل پشتیبان " LTR("%1") " برای بررسی در پوشه " LTR("%2") " رونویسی نشد و چیزی تغییر نکرد.\n%3"},
    {"DatabaseRestore", "%1 is not a backup of this program: it is not a database.",
     "فایل " LTR("%1") " پشتیبان این برنامه نیست: اصلاً پایگاه داده نیست. چیزی تغییر نکرد."},
    {"DatabaseRestore", "%1 is not a backup of this program: it has no table %2.",
     "فایل " LTR("%1") " پشتیبان این برنامه نیست: جدول " LTR("%2") " را ندارد. چیزی تغییر نکرد."},
    {"DatabaseRestore", "%1 is not a backup of this program: its table %2 has no column %3.",
     "فایل " LTR("%1") " پشتیبان این برنامه نیست: جدول " LTR("%2") " آن ستون " LTR("%3")
     " را ندارد. چیزی تغییر نکرد."},
    {"DatabaseRestore", "The backup %1 is damaged; it is not restored.",
     "فایل پشتیبان " LTR("%1") " آسیب دیده است و بازگردانده نمی‌شود؛ چیزی تغییر نکرد. پشتیبان دیگری را برگزینید."},
    {"DatabaseRestore", "No backup has been chosen.", "هنوز فایل پشتیبانی برگزیده نشده است."},
    {"DatabaseRestore", "The database connection is not open.", "ارتباط با پایگاه داده باز نیست."},
    {"DatabaseRestore", "A change is being saved; try again when it is done.",
     "در همین لحظه تغییری در حال ذخیره شدن است؛ پس از آن دوباره امتحان کنید."},
    {"DatabaseRestore",
     "On a server a backup is restored only into an empty database, as copy-db does; this one holds receipts, "
     "colours or models. Make a new database on the server with orv init-db and restore into that one.",
     "روی سرور، پشتیبان فقط در یک پایگاه داده خالی بازگردانده می‌شود؛ این پایگاه داده رسید، رنگ یا مدل دارد و "
     "چیزی در آن تغییر نکرد. مسئول سرور یک پایگاه داده تازه با فرمان " LTR("orv init-db")
     " بسازد و پشتیبان در آن بازگردانده شود."},
    {"DatabaseRestore", "The database could not be backed up first, so nothing was restored.\n%1",
     "از پایگاه داده کنونی پشتیبان گرفته نشد، پس چیزی بازگردانده نشد و پایگاه داده همان است که بود.\n%1"},
    {"DatabaseRestore",
     "Another running copy of the program kept saving meanwhile, so nothing was restored. Try again when it is done.",
     "برنامه در پیشخوان دیگری در همین میان پیوسته ذخیره می‌کرد، پس چیزی بازگردانده نشد. کمی بعد دوباره امتحان کنید."},
    {"DatabaseRestore", "Nothing was restored: %1", "چیزی بازگردانده نشد و پایگاه داده همان است که بود.\n%1"},
    {"DatabaseRestore", "The restored database holds %1 receipts instead of %2.",
     "پایگاه داده بازگردانده‌شده به جای %2 رسید، %1 رسید دارد."},
    {"LockedTemporaryFile", "No free temporary name in %1", "در پوشه " LTR("%1") " نام موقت آزادی پیدا نشد."},
    {"WorkbookExport", "A worksheet holds at most %1 rows.", "یک کاربرگ اکسل دست‌بالا %1 ردیف می‌گیرد."},
    {"WorkbookExport", "A worksheet holds at most %1 columns.", "یک کاربرگ اکسل دست‌بالا %1 ستون می‌گیرد."},
    {"WorkbookExport", "Row %1, column %2: %3", "ردیف %1، ستون %2:\n%3"},
    {"WorkbookExport", "%1\nNot a file name.", LTR("%1") "\nاین نام فایل نیست."},
    {"WorkbookExport", "%1\nThe folder does not exist.", LTR("%1") "\nاین پوشه وجود ندارد."},
    {"WorkbookExport", "%1\nCould not start a workbook.", LTR("%1") "\nساختن فایل آغاز نشد."},
    {"WorkbookExport", "%1\nA file appeared there meanwhile; it is not overwritten.",
     LTR("%1") "\nدر این میان فایلی با همین نام آنجا پیدا شد؛ جایگزین نشد."},
    {"WorkbookExport", "%1\n%2", LTR("%1") "\n%2"},

    // What Qt's Persian translation lacks.
    {"QAbstractFileIconProvider", "Folder", "پوشه"},
};

#undef LTR

} // namespace

// Copies each kEntries row into m_texts: context and English become QByteArray keys, and the
// Persian is decoded from UTF-8. The table is built once here and only read by translate()
// afterwards.
PersianMessages::PersianMessages(QObject* parent)
    : QTranslator(parent)
{
    setObjectName(QStringLiteral("orv-persian-messages"));
    for (const Entry& entry : kEntries)
        m_texts.insert({QByteArray(entry.context), QByteArray(entry.english)}, QString::fromUtf8(entry.persian));
}

// Disambiguation and plural count are ignored, since the key is only context and source text. A
// message with a count is therefore looked up as its own English text, which is why "1 receipt"
// and "%1 receipts" are separate entries; this translator cannot choose between them.
QString PersianMessages::translate(const char* context, const char* sourceText, const char*, int) const
{
    // A pair missing from the table yields an empty QString. QCoreApplication::translate() treats
    // that as no translation, moving on to other installed translators and finally returning the
    // English text itself.
    return m_texts.value({QByteArray(context), QByteArray(sourceText)});
}

} // namespace orv
