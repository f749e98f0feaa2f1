/*
 * Generates receipt rows for the benchmark register in one of two ways. createDatabase draws every
 * value in this process from a seeded QRandomGenerator and inserts the rows one at a time in a
 * single transaction. fillServer sends one INSERT ... SELECT and lets the server draw the values,
 * after fixing its seed with setseed. Both ways use the same word lists and the same value ranges,
 * so the receipts they make look alike. Each makes the register with Database::createNew, opens it
 * under the connection name "generator" and closes that connection before returning.
 */
#include "ReceiptGenerator.h"

#include "core/data/Database.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace orv {

namespace {

// These lists feed both paths. fillServer joins each one with '|' and splits it again on the
// server, so no entry may contain '|'.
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
    // bounded(n) yields 0 to n-1, so a list of 20 names gives an index from 0 to 19.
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
    // The same seed replays the same sequence of draws, so it gives the same receipts only while
    // the number and order of draws in the loop stay unchanged. Adding or moving a field changes
    // every later receipt.
    QRandomGenerator random(seed);
    // Everything is inserted in one transaction. Once any step fails, `ok` stays false, no further
    // rows are inserted and no commit is attempted.
    bool ok = db.transaction();
    QSqlQuery insert(db);
    ok = ok && insert.prepare(QStringLiteral(
        "INSERT INTO PAZIRESH (moshtariname, MoshtariAddress, moshtariTel, partCompany, partModel, partcolor, "
        "PartSN, datein, dateout, guaranty, Problems, minprice, prepay, molhaghat, servicer, ghataat, ghatatprice, "
        "totalprice, statuss, tozih, PlaceName) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; ok && i < count; ++i) {
        // Years run from 1400 to 1404. Days stop at 29, so every generated month and day is a
        // valid date.
        const int year = 1400 + int(random.bounded(5u));
        const int month = 1 + int(random.bounded(12u));
        const int day = 1 + int(random.bounded(29u));
        const auto date = [](int y, int m, int d) {
            // The month and day are padded with zeros, so (1402, 3, 7) gives "1402/03/07". With
            // the padding, text order matches date order.
            return QStringLiteral("%1/%2/%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
        };
        // The minimum runs from 100000 to 5000000 in steps of 100000. The prepayment is half of
        // it, and the total adds between 0 and 1950000 on top.
        const qlonglong minimum = 100000 * (1 + random.bounded(50u));
        // The braced list is evaluated from left to right, so the draws happen in this order. The
        // entries must also follow the column order of the INSERT, which leaves ResidNum out.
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
    // The query's own message is preferred. When it is empty, for example because transaction()
    // failed before any query ran, the connection's message is used instead.
    if (!ok && error)
        *error = insert.lastError().text().isEmpty() ? db.lastError().text() : insert.lastError().text();
    ok = ok && db.commit();
    // finish() releases the query's result so that the connection is no longer in use when
    // Database::close removes it.
    insert.finish();
    Database::close(connection);
    return ok;
}

bool ReceiptGenerator::fillServer(const QString& uri, int count, QString* error)
{
    if (!Database::createNew(uri, error))
        return false;
    const QString connection = QStringLiteral("generator");
    if (!Database::open(uri, connection, error))
        return false;
    // The inner block ends the lives of `db` and `query` before Database::close, so no handle to
    // the connection remains when it is closed.
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::database(connection);
        QSqlQuery query(db);
        // One row of lists, and per receipt one draw of the numbers used more than once.
        const QString pickFrom = QStringLiteral("l.%1[1 + floor(random() * array_length(l.%1, 1))::int]");
        // pickFrom gives a 1-based index from 1 to n into a PostgreSQL array. Because the lateral
        // subquery's WHERE clause refers to g, it is evaluated once per generated row, so each
        // receipt draws its own date and minimum.
        const QString statement = QStringLiteral(
            "INSERT INTO PAZIRESH (moshtariname, MoshtariAddress, moshtariTel, partCompany, partModel, partcolor, "
            "PartSN, datein, dateout, guaranty, Problems, minprice, prepay, molhaghat, servicer, ghataat, ghatatprice, "
            "totalprice, statuss, tozih, PlaceName) "
            "SELECT %1 || ' ' || %2, 'تهران، ' || %3 || '، پلاک ' || (1 + floor(random() * 200)::int), "
            "'0912' || lpad(floor(random() * 10000000)::int::text, 7, '0'), %4, %5, %6, "
            "'SN' || lpad(floor(random() * 100000000)::int::text, 8, '0'), "
            "r.y || '/' || lpad(r.m::text, 2, '0') || '/' || lpad(r.d::text, 2, '0'), "
            "r.y || '/' || lpad(r.m::text, 2, '0') || '/' || lpad(least(29, r.d + 3)::text, 2, '0'), "
            "CASE WHEN random() < 0.5 THEN 'دارد' ELSE 'ندارد' END, %7, r.minimum, r.minimum / 2, 'شارژر و کیف', %1, "
            "'برد تغذیه', 50000 * floor(random() * 40)::int, r.minimum + 50000 * floor(random() * 40)::int, %8, "
            "'مشتری تماس بگیرد', 'قفسه ' || (1 + floor(random() * 20)::int) "
            "FROM generate_series(1, ?) AS g "
            "CROSS JOIN (SELECT string_to_array(?, '|') AS firsts, string_to_array(?, '|') AS lasts, "
            "string_to_array(?, '|') AS streets, string_to_array(?, '|') AS companies, string_to_array(?, '|') AS models, "
            "string_to_array(?, '|') AS colors, string_to_array(?, '|') AS problems, string_to_array(?, '|') AS statuses) AS l "
            "CROSS JOIN LATERAL (SELECT 1400 + floor(random() * 5)::int AS y, 1 + floor(random() * 12)::int AS m, "
            "1 + floor(random() * 29)::int AS d, 100000 * (1 + floor(random() * 50)::int) AS minimum WHERE g > 0) AS r")
            .arg(pickFrom.arg(QStringLiteral("firsts")), pickFrom.arg(QStringLiteral("lasts")),
                 pickFrom.arg(QStringLiteral("streets")), pickFrom.arg(QStringLiteral("companies")),
                 pickFrom.arg(QStringLiteral("models")), pickFrom.arg(QStringLiteral("colors")),
                 pickFrom.arg(QStringLiteral("problems")), pickFrom.arg(QStringLiteral("statuses")));
        // Filling a large register takes longer than the program lets one statement run.
        ok = query.exec(QStringLiteral("SET statement_timeout = 0")) && query.exec(QStringLiteral("SELECT setseed(0.5)"))
            && query.prepare(statement);
        // The parameters are bound by position: first the count for generate_series, then the
        // eight lists in the order of the string_to_array placeholders.
        query.addBindValue(count);
        for (const QStringList* list : {&firstNames, &lastNames, &streets, &companies, &models, &colors, &problems, &statuses})
            query.addBindValue(list->join(QLatin1Char('|')));
        ok = ok && query.exec();
        if (!ok && error)
            *error = query.lastError().text();
        // ANALYZE refreshes the table's statistics after the bulk insert, so later queries are
        // planned for the filled table.
        ok = ok && query.exec(QStringLiteral("ANALYZE PAZIRESH"));
    }
    Database::close(connection);
    return ok;
}

} // namespace orv
