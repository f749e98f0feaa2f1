/*
 * Supplies fixed rows that the report tests hand to the receipt printer and layouts: an ordinary
 * receipt and settings row whose Latin tokens the tests look for on the printed sheet, and long
 * variants that make stretching boxes grow. Each function builds and returns a new map, so a test
 * may change the one it gets without touching the next test's copy. longReceipt starts from
 * receipt() and overwrites only some keys; longSettings is built on its own, so it carries no
 * tokens at all.
 */
#pragma once

// A receipt with every field filled, and a settings row. Values the tests look
// for on the sheet are Latin tokens or digits, which pdftotext returns as
// whole words; the rest is Persian as in the shop. And a receipt of long values.

#include <QVariantMap>

namespace orv::test {

class ReceiptFixture {
public:
    // Value types differ as stored rows may: ResidNum is an int, prepay a double, ghatatprice an
    // int, minprice and totalprice decimal strings with four places. The roll test expects
    // minprice, prepay and totalprice back as grouped Persian digits such as 1,250,000 and
    // 8,888,888. It expects ResidNum as CODE-39:12345678 from the barcode, and the label test
    // expects it in Persian digits and as stored.
    static QVariantMap receipt()
    {
        return {
            {QStringLiteral("ResidNum"), 12345678},
            {QStringLiteral("moshtariname"), QStringLiteral("NAMETOKEN محمدرضا احمدی")},
            {QStringLiteral("MoshtariAddress"), QStringLiteral("ADDRESSTOKEN تهران، خیابان انقلاب")},
            {QStringLiteral("moshtariTel"), QStringLiteral("09121234567")},
            {QStringLiteral("partCompany"), QStringLiteral("سامسونگ COMPANYTOKEN")},
            {QStringLiteral("partModel"), QStringLiteral("Galaxy MODELTOKEN")},
            {QStringLiteral("partcolor"), QStringLiteral("مشکی COLOURTOKEN")},
            {QStringLiteral("PartSN"), QStringLiteral("R58Nx12abc")},
            {QStringLiteral("datein"), QStringLiteral("1403/05/12")},
            {QStringLiteral("dateout"), QStringLiteral("1403/05/19")},
            {QStringLiteral("guaranty"), QStringLiteral("WARRANTYTOKEN گارانتی")},
            {QStringLiteral("Problems"), QStringLiteral("PROBLEMSTOKEN صفحه شکسته")},
            {QStringLiteral("minprice"), QStringLiteral("1250000.0000")},
            {QStringLiteral("prepay"), 500000.0},
            {QStringLiteral("molhaghat"), QStringLiteral("ACCESSORYTOKEN شارژر")},
            {QStringLiteral("servicer"), QStringLiteral("SERVICERTOKEN")},
            {QStringLiteral("ghataat"), QStringLiteral("PARTSTOKEN")},
            {QStringLiteral("ghatatprice"), 7777777},
            {QStringLiteral("totalprice"), QStringLiteral("8888888.0000")},
            {QStringLiteral("statuss"), QStringLiteral("STATUSTOKEN درحال تعمیر")},
            {QStringLiteral("tozih"), QStringLiteral("REMARKSTOKEN توضیح")},
            {QStringLiteral("PlaceName"), QStringLiteral("PLACETOKEN قفسه")},
        };
    }

    // Every printed text field holds a token of its own, so rollCarriesTheReceiptInOrder can find
    // each one once and check that they run from SHOPTOKEN down to FOOTERTWO.
    static QVariantMap settings()
    {
        return {
            {QStringLiteral("ID"), 1},
            {QStringLiteral("ResidTitr"), QStringLiteral("TITLETOKEN رسید")},
            {QStringLiteral("CompanyName"), QStringLiteral("SHOPTOKEN تعمیرگاه")},
            {QStringLiteral("CompanyDesc"), QStringLiteral("DESCTOKEN")},
            {QStringLiteral("CompanySubDesc"), QStringLiteral("SUBDESCTOKEN")},
            {QStringLiteral("AttentionOne"), QStringLiteral("ATTENTIONONE")},
            {QStringLiteral("AttentionTwo"), QStringLiteral("ATTENTIONTWO")},
            {QStringLiteral("FootnotelineOne"), QStringLiteral("FOOTERONE")},
            {QStringLiteral("FootnoteLineTwo"), QStringLiteral("FOOTERTWO")},
        };
    }

    // Values as long as a shop types them, within their columns' sizes: a 49-character name, a model
    // mixing Persian and Latin, a complaint of 193 characters, remarks of 149, 10-digit amounts, long shop
    // texts with Persian digits beside words.
    static QVariantMap longReceipt()
    {
        // Keys not reassigned below, such as datein, dateout, totalprice, servicer, ghataat,
        // statuss and PlaceName, keep the ordinary receipt's values and tokens.
        QVariantMap receipt = ReceiptFixture::receipt();
        // numberScansAtPrinterDots overwrites this with strings of one to ten digits, so this
        // value matters only where the number is left as it is.
        receipt[QStringLiteral("ResidNum")] = 1234567;
        receipt[QStringLiteral("moshtariname")] = QStringLiteral("سید محمدحسین میرزاپور قاسم‌آبادی فرزند علی‌اکبر خ");
        receipt[QStringLiteral("moshtariTel")] = QStringLiteral("02188776655 / 09121234567");
        receipt[QStringLiteral("partCompany")] = QStringLiteral("ال‌جی الکترونیکس ایران");
        receipt[QStringLiteral("partModel")] =
            QStringLiteral("تلویزیون LG OLED 65 اینچ مدل OLED65C3PSA با پایه دیواری و ریموت جادویی");
        receipt[QStringLiteral("partcolor")] = QStringLiteral("مشکی براق نقره‌ای");
        receipt[QStringLiteral("PartSN")] = QStringLiteral("356789104563218");
        receipt[QStringLiteral("guaranty")] = QStringLiteral("گارانتی۱۸ ماهه شرکتی با کارت و فاکتور فروش اصلی");
        // rollIsAsLongAsItsContent expects this paragraph to wrap to at least three lines in the
        // Problems box.
        receipt[QStringLiteral("Problems")] = complaint();
        // Ten digits and no decimal places, unlike the ordinary receipt's four-place string, so
        // the amount column is filled to its width.
        receipt[QStringLiteral("minprice")] = QStringLiteral("1234567890");
        // A string here, where receipt() stores a double, so both forms of the amount go through
        // the layout.
        receipt[QStringLiteral("prepay")] = QStringLiteral("1500000");
        receipt[QStringLiteral("molhaghat")] = QStringLiteral("ریموت، کابل برق، پایه رومیزی، کارتن اصلی و دفترچه راهنما");
        receipt[QStringLiteral("tozih")] =
            QStringLiteral("مشتری خواسته است پیش از تعویض هر قطعه با ایشان تماس گرفته شود. دستگاه قبلاً در "
                           "تعمیرگاه دیگری باز شده و پیچ‌های پشت آن کامل نیست. تا۳۰روز در نگهداری.");
        return receipt;
    }

    // The customer's complaint, 191 characters in one paragraph.
    static QString complaint()
    {
        return QStringLiteral("صفحه نمایش در حالت روشن چند ثانیه سفید می‌شود و بعد خاموش می‌شود، صدا قطع و "
                              "وصل می‌شود و ریموت کار نمی‌کند، هنگام روشن شدن بوی سوختگی می‌دهد، لطفاً قبل "
                              "از تعمیر با من یا همسرم حتماً تماس بگیرید");
    }

    // Written out in full rather than copied from settings(): every shop text is long Persian,
    // with Persian digits set right against words, and this stretches the roll's header, notices
    // and footer.
    static QVariantMap longSettings()
    {
        return {
            {QStringLiteral("ID"), 1},
            {QStringLiteral("ResidTitr"), QStringLiteral("رسید پذیرش دستگاه")},
            {QStringLiteral("CompanyName"),
             QStringLiteral("تعمیرگاه تخصصی لوازم صوتی و تصویری، موبایل و کامپیوتر پارس الکترونیک (نمایندگی مجاز "
                            "سامسونگ، ال‌جی و سونی در منطقه ۷ تهران)")},
            {QStringLiteral("CompanyDesc"),
             QStringLiteral("تعمیر تخصصی تلویزیون، سینمای خانگی، مانیتور و انواع برد الکترونیکی با گارانتی۱۸ ماهه")},
            {QStringLiteral("CompanySubDesc"),
             QStringLiteral("زیر نظر مهندسین مجرب با بیش از ۲۰ سال سابقه، دارای پروانه کسب از اتحادیه")},
            {QStringLiteral("AttentionOne"),
             QStringLiteral("دستگاه‌هایی که تا۳۰روز پس از اعلام آمادگی تحویل گرفته نشوند شامل هزینه انبارداری "
                            "می‌شوند و پس از ۶ ماه تعمیرگاه هیچ مسئولیتی در قبال آنها ندارد. لطفاً این رسید را "
                            "تا زمان تحویل دستگاه نزد خود نگه دارید؛ تحویل دستگاه فقط با ارائه اصل رسید امکان‌پذیر است.")},
            {QStringLiteral("AttentionTwo"), QStringLiteral("ضمانت تعمیر فقط شامل قطعه تعویض شده است و به مدت ۳ ماه اعتبار دارد.")},
            {QStringLiteral("FootnotelineOne"), QStringLiteral("آدرس: تهران، خیابان جمهوری، پاساژ ایران، طبقه دوم، پلاک ۲۳۴")},
            {QStringLiteral("FootnoteLineTwo"), QStringLiteral("تلفن: 02188776655 - 09121234567 ساعت کاری ۹ تا ۱۸")},
        };
    }
};

}  // namespace orv::test
