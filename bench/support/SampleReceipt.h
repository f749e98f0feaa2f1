/*
 * Returns fixed maps of one receipt and one settings row, keyed by column name and filled with
 * long Persian text, for code that lays out or prints a receipt. The values never change between
 * calls, so every run sees identical input.
 */
#pragma once

// A receipt with every field filled as a shop fills it, and a settings row.

#include <QVariantMap>

namespace orv::bench {

inline QVariantMap sampleReceipt()
{
    // The keys follow the receipt's column names, including "Problems" with a capital letter as
    // the INSERT writes it. The amounts are of mixed kinds on purpose: minprice is text with four
    // decimals, prepay is a double, and ghatatprice and totalprice are integers. Code reading the
    // map therefore meets every one of these kinds.
    return {
        {QStringLiteral("ResidNum"), 12345678},
        {QStringLiteral("moshtariname"), QStringLiteral("محمدرضا احمدی نژاد")},
        {QStringLiteral("MoshtariAddress"), QStringLiteral("تهران، خیابان انقلاب، کوچه بهار، پلاک ۱۲")},
        {QStringLiteral("moshtariTel"), QStringLiteral("09121234567 - 02166554433")},
        {QStringLiteral("partCompany"), QStringLiteral("سامسونگ")},
        {QStringLiteral("partModel"), QStringLiteral("Galaxy S21 Ultra مشکی ۲۵۶ گیگ")},
        {QStringLiteral("partcolor"), QStringLiteral("مشکی")},
        {QStringLiteral("PartSN"), QStringLiteral("R58Nx12abc")},
        {QStringLiteral("datein"), QStringLiteral("1403/05/12")},
        {QStringLiteral("dateout"), QStringLiteral("1403/05/19")},
        {QStringLiteral("guaranty"), QStringLiteral("دارای گارانتی شرکتی تا پایان سال")},
        {QStringLiteral("Problems"), QStringLiteral("صفحه نمایش شکسته و دستگاه شارژ نمی شود، بلندگو صدای خش دار دارد")},
        {QStringLiteral("minprice"), QStringLiteral("1250000.0000")},
        {QStringLiteral("prepay"), 500000.0},
        {QStringLiteral("molhaghat"), QStringLiteral("شارژر، کابل، قاب محافظ و کارت حافظه")},
        {QStringLiteral("servicer"), QStringLiteral("تعمیرکار ارشد")},
        {QStringLiteral("ghataat"), QStringLiteral("ال سی دی اصلی")},
        {QStringLiteral("ghatatprice"), 3400000},
        {QStringLiteral("totalprice"), 4100000},
        {QStringLiteral("statuss"), QStringLiteral("درحال تعمیر")},
        {QStringLiteral("tozih"),
         QStringLiteral("مشتری درخواست دارد که اطلاعات دستگاه حفظ شود. قبل از تعویض قطعه با مشتری تماس گرفته شود. "
                        "دستگاه قبلا در جای دیگری باز شده است و پیچ های پشت آن کامل نیست. رمز دستگاه ۱۲۳۴ است. "
                        "این متن برای آزمودن بریده شدن متن بلند در کادر توضیحات نوشته شده است.")},
        {QStringLiteral("PlaceName"), QStringLiteral("قفسه ۳")},
    };
}

inline QVariantMap sampleSettings()
{
    // This is a single settings row with ID 1. Its texts include an attention notice of more than
    // a line and a footnote line, next to the company's name and description.
    return {
        {QStringLiteral("ID"), 1},
        {QStringLiteral("ResidTitr"), QStringLiteral("رسید پذیرش دستگاه")},
        {QStringLiteral("CompanyName"), QStringLiteral("تعمیرگاه موبایل پارسیان")},
        {QStringLiteral("CompanyDesc"), QStringLiteral("تهران، خیابان ولیعصر، پاساژ نور، طبقه دوم، تلفن ۸۸۷۷۶۶۵۵")},
        {QStringLiteral("CompanySubDesc"), QStringLiteral("تعمیر تخصصی گوشی، تبلت و لپ تاپ")},
        {QStringLiteral("AttentionOne"), QStringLiteral("دستگاه هایی که تا یک ماه پس از تاریخ تحویل دریافت نشوند، مسئولیتی متوجه تعمیرگاه نیست.")},
        {QStringLiteral("AttentionTwo"), QStringLiteral("ارائه این رسید هنگام دریافت دستگاه الزامی است.")},
        {QStringLiteral("FootnotelineOne"), QStringLiteral("ساعات کار: شنبه تا پنجشنبه ۹ الی ۲۱")},
        {QStringLiteral("FootnoteLineTwo"), QStringLiteral("www.example.com")},
    };
}

}  // namespace orv::bench
