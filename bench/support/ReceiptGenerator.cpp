#include "ReceiptGenerator.h"

#include "core/data/Database.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace orv {

namespace {

const QStringList firstNames{"علی", "محمد", "رضا", "حسین", "مریم", "زهرا", "فاطمه", "سارا", "امیر", "مهدی",
                             "نرگس", "کریم", "یاسر", "حمید", "لیلا", "پریسا", "سعید", "مجید", "نازنین", "بهرام"};
const QStringList lastNames{"رضایی", "محمدی", "حسینی", "کریمی", "احمدی", "موسوی", "جعفری", "صادقی", "رحیمی",
                            "نوری", "قاسمی", "اکبری", "یوسفی", "کاظمی", "شریفی", "طاهری", "بهرامی", "عباسی"};
const QStringList streets{"خیابان آزادی", "خیابان انقلاب", "بلوار کشاورز", "خیابان ولیعصر", "میدان تجریش",
                          "خیابان شریعتی", "بزرگراه همت", "خیابان مطهری", "کوچه بهار", "خیابان فردوسی"};
const QStringList companies{"Samsung", "LG", "Sony", "Apple", "Asus", "Lenovo", "HP", "Xiaomi", "Huawei", "Dell"};
const QStringList models{"Galaxy A52", "iPhone 11", "ZenBook 14", "ThinkPad T480", "Redmi Note 10",
                         "تلویزیون ۴۳ اینچ", "لپ تاپ 15.6\"", "PlayStation 4", "Pavilion 15", "Mate 20"};
const QStringList colors{"مشکی", "سفید", "نقره ای", "آبی", "قرمز", "طلایی", "خاکستری"};
const QStringList problems{"صفحه نمایش شکسته", "روشن نمی شود", "شارژ نمی شود", "صدا ندارد",
                           "دکمه پاور خراب است", "آب خوردگی", "کندی و هنگ کردن", "باتری زود خالی می شود"};
const QStringList statuses{"درحال انجام", "درحال تعمیر", "منتظر قطعه", "غیرقابل تعمیر", "آماده", "تحویل شده"};

template <typename Random>
const QString& pick(Random& random, const QStringList& list)
{
    return list[int(random.bounded(quint32(list.size())))];
}

} // namespace

bool ReceiptGenerator::createDatabase(const QString& path, int count, QString* error, unsigned seed)
{
    if (!Database::createNew(path, error))
        return false;
    const QString connection = QStringLiteral("generator");
    if (!Database::open(path, connection, error))
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection);
    QRandomGenerator random(seed);
    bool ok = db.transaction();
    QSqlQuery insert(db);
    ok = ok && insert.prepare(QStringLiteral(
        "INSERT INTO PAZIRESH (moshtariname, MoshtariAddress, moshtariTel, partCompany, partModel, partcolor, "
        "PartSN, datein, dateout, guaranty, Problems, minprice, prepay, molhaghat, servicer, ghataat, ghatatprice, "
        "totalprice, statuss, tozih, PlaceName) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; ok && i < count; ++i) {
        const int year = 1400 + int(random.bounded(5u));
        const int month = 1 + int(random.bounded(12u));
        const int day = 1 + int(random.bounded(29u));
        const auto date = [](int y, int m, int d) {
            return QStringLiteral("%1/%2/%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
        };
        const qlonglong minimum = 100000 * (1 + random.bounded(50u));
        const QVariantList values{
            pick(random, firstNames) + QLatin1Char(' ') + pick(random, lastNames),
            QStringLiteral("تهران، %1، پلاک %2").arg(pick(random, streets)).arg(1 + random.bounded(200u)),
            QStringLiteral("0912%1").arg(random.bounded(10000000u), 7, 10, QLatin1Char('0')),
            pick(random, companies),
            pick(random, models),
            pick(random, colors),
            QStringLiteral("SN%1").arg(random.bounded(100000000u), 8, 10, QLatin1Char('0')),
            date(year, month, day),
            date(year, month, qMin(29, day + 3)),
            random.bounded(2u) ? QStringLiteral("دارد") : QStringLiteral("ندارد"),
            pick(random, problems),
            minimum,
            minimum / 2,
            QStringLiteral("شارژر و کیف"),
            pick(random, firstNames),
            QStringLiteral("برد تغذیه"),
            qlonglong(50000 * random.bounded(40u)),
            minimum + qlonglong(50000 * random.bounded(40u)),
            pick(random, statuses),
            QStringLiteral("مشتری تماس بگیرد"),
            QStringLiteral("قفسه %1").arg(1 + random.bounded(20u)),
        };
        for (const QVariant& value : values)
            insert.addBindValue(value);
        ok = insert.exec();
    }
    if (!ok && error)
        *error = insert.lastError().text().isEmpty() ? db.lastError().text() : insert.lastError().text();
    ok = ok && db.commit();
    insert.finish();
    Database::close(connection);
    return ok;
}

} // namespace orv
