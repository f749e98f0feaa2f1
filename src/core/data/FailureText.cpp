/*
 * Puts a Persian sentence for the clerk in front of a failure text from the system or SQLite,
 * chosen by English phrases found in it. The table is searched in order and the first entry with a
 * matching phrase wins. The original text follows after a blank line, so its detail is kept. Text
 * that already starts with one of the sentences is returned unchanged, so the call can be repeated
 * without doubling.
 */
#include "core/data/FailureText.h"

#include <QList>
#include <QStringList>

namespace orv {

namespace {

// One clerk sentence shared by every wording of the same failure.
struct Known
{
    QStringList phrases; // as the system or SQLite words it, any case
    QString sentence;
};

// The first entry whose phrase occurs in the text wins: read-only comes before permission.
const QList<Known>& knownFailures()
{
    // Built once, on the first call. Order decides ties: "disk I/O error" with "No space left on
    // device" added matches the full-disk entry before the I/O one. The generic "unable to open
    // database file" comes last, so a cause named beside it, such as "Permission denied", wins.
    static const QList<Known> known{
        {{QStringLiteral("No space left on device"), QStringLiteral("database or disk is full"),
          QStringLiteral("Disk quota exceeded"), QStringLiteral("There is not enough space on the disk")},
         QStringLiteral("دیسک پر است و چیزی در آن نوشته نشد. جای خالی باز کنید (فایل‌های غیرلازم را پاک کنید) "
                        "یا جای دیگری را انتخاب کنید و دوباره امتحان کنید.")},
        {{QStringLiteral("Read-only file system"), QStringLiteral("readonly database"),
          QStringLiteral("The media is write protected")},
         QStringLiteral("این فایل یا دیسک فقط خواندنی است و چیزی در آن نوشته نشد. قفل نوشتن دیسک یا فلش را "
                        "بردارید یا جای دیگری را انتخاب کنید.")},
        {{QStringLiteral("Permission denied"), QStringLiteral("Operation not permitted"),
          QStringLiteral("Access denied"), QStringLiteral("Access is denied"), QStringLiteral("permissions error")},
         QStringLiteral("اجازه دسترسی به این فایل یا پوشه داده نشده است. پوشه دیگری را انتخاب کنید یا از "
                        "مسئول رایانه اجازه بگیرید.")},
        {{QStringLiteral("disk I/O error"), QStringLiteral("Input/output error")},
         QStringLiteral("خواندن یا نوشتن دیسک با خطا روبرو شد. دیسک یا فلش را بررسی کنید و دوباره امتحان کنید.")},
        {{QStringLiteral("database is locked"), QStringLiteral("database table is locked"),
          QStringLiteral("being used by another process")},
         QStringLiteral("پایگاه داده در این لحظه در دست برنامه دیگری است (مثلاً پیشخوان دیگر). "
                        "چند لحظه بعد دوباره امتحان کنید.")},
        {{QStringLiteral("database disk image is malformed"), QStringLiteral("file is not a database")},
         QStringLiteral("فایل پایگاه داده خراب است یا پایگاه داده این برنامه نیست. به آن دست نزنید و برای تعمیر "
                        "آن یا بازگرداندن آخرین پشتیبان سالم کمک بگیرید.")},
        {{QStringLiteral("No such file or directory"), QStringLiteral("Could not find file")},
         QStringLiteral("فایل یا پوشه پیدا نشد؛ شاید جابجا یا پاک شده یا فلش جدا شده است. "
                        "جای آن را بررسی کنید و دوباره امتحان کنید.")},
        {{QStringLiteral("unable to open database file")},
         QStringLiteral("فایل پایگاه داده باز نشد؛ شاید جابجا یا پاک شده، فلش جدا شده یا اجازه دسترسی به "
                        "پوشه آن نیست. جای فایل را بررسی کنید و دوباره امتحان کنید.")},
    };
    return known;
}

} // namespace

QString FailureText::forClerk(const QString& text)
{
    // A text already prefixed by an earlier call would otherwise match its own phrases again and
    // gain a second sentence.
    for (const Known& failure : knownFailures()) {
        if (text.startsWith(failure.sentence))
            return text; // said already
    }
    for (const Known& failure : knownFailures()) {
        for (const QString& phrase : failure.phrases) {
            // The match ignores case, so "Disk I/O Error" matches "disk I/O error".
            if (text.contains(phrase, Qt::CaseInsensitive))
                return failure.sentence + QStringLiteral("\n\n") + text;
        }
    }
    // A failure matching no phrase goes to the clerk as given, with no sentence.
    return text;
}

} // namespace orv
