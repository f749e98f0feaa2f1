#pragma once

// A receipt with every field filled, and a settings row. Values the tests look
// for on the sheet are Latin tokens or digits, which pdftotext returns as
// whole words; the rest is Persian as in the shop.

#include <QVariantMap>

namespace orv::test {

class ReceiptFixture {
public:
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
};

}  // namespace orv::test
