#include "formats/currency_list.h"

#include <array>
#include <optional>

namespace {

struct CurrencyRow {
    const char16_t* code;
    const char16_t* description;
};

// Codes the output currency list shows first; they appear again in the full table.
const std::array<CurrencyRow, 7> kLeadingCurrencies = {{
    {u"USD", u"United States Dollar"},
    {u"GBP", u"United Kingdom Pound"},
    {u"EUR", u"Euro Member Countries"},
    {u"AUD", u"Australia Dollar"},
    {u"CAD", u"Canada Dollar"},
    {u"NZD", u"New Zealand Dollar"},
    {u"BRL", u"Brazil Real"},
}};

// Every code with its description, in alphabetical order of the code.
const std::array<CurrencyRow, 166> kAllCurrencies = {{
    {u"AED", u"United Arab Emirates Dirham"},
    {u"AFN", u"Afghanistan Afghani"},
    {u"ALL", u"Albania Lek"},
    {u"AMD", u"Armenia Dram"},
    {u"ANG", u"Netherlands Antilles Guilder"},
    {u"AOA", u"Angola Kwanza"},
    {u"ARS", u"Argentina Peso"},
    {u"AUD", u"Australia Dollar"},
    {u"AWG", u"Aruba Guilder"},
    {u"AZN", u"Azerbaijan New Manat"},
    {u"BAM", u"Bosnia and Herzegovina Convertible Marka"},
    {u"BBD", u"Barbados Dollar"},
    {u"BDT", u"Bangladesh Taka"},
    {u"BGN", u"Bulgaria Lev"},
    {u"BHD", u"Bahrain Dinar"},
    {u"BIF", u"Burundi Franc"},
    {u"BMD", u"Bermuda Dollar"},
    {u"BND", u"Brunei Darussalam Dollar"},
    {u"BOB", u"Bolivia Boliviano"},
    {u"BRL", u"Brazil Real"},
    {u"BSD", u"Bahamas Dollar"},
    {u"BTN", u"Bhutan Ngultrum"},
    {u"BWP", u"Botswana Pula"},
    {u"BYR", u"Belarus Ruble"},
    {u"BZD", u"Belize Dollar"},
    {u"CAD", u"Canada Dollar"},
    {u"CDF", u"Congo/Kinshasa Franc"},
    {u"CHF", u"Switzerland Franc"},
    {u"CLP", u"Chile Peso"},
    {u"CNY", u"China Yuan Renminbi"},
    {u"COP", u"Colombia Peso"},
    {u"CRC", u"Costa Rica Colon"},
    {u"CUC", u"Cuba Convertible Peso"},
    {u"CUP", u"Cuba Peso"},
    {u"CVE", u"Cape Verde Escudo"},
    {u"CZK", u"Czech Republic Koruna"},
    {u"DJF", u"Djibouti Franc"},
    {u"DKK", u"Denmark Krone"},
    {u"DOP", u"Dominican Republic Peso"},
    {u"DZD", u"Algeria Dinar"},
    {u"EGP", u"Egypt Pound"},
    {u"ERN", u"Eritrea Nakfa"},
    {u"ETB", u"Ethiopia Birr"},
    {u"EUR", u"Euro Member Countries"},
    {u"FJD", u"Fiji Dollar"},
    {u"FKP", u"Falkland Islands (Malvinas) Pound"},
    {u"GBP", u"United Kingdom Pound"},
    {u"GEL", u"Georgia Lari"},
    {u"GGP", u"Guernsey Pound"},
    {u"GHS", u"Ghana Cedi"},
    {u"GIP", u"Gibraltar Pound"},
    {u"GMD", u"Gambia Dalasi"},
    {u"GNF", u"Guinea Franc"},
    {u"GTQ", u"Guatemala Quetzal"},
    {u"GYD", u"Guyana Dollar"},
    {u"HKD", u"Hong Kong Dollar"},
    {u"HNL", u"Honduras Lempira"},
    {u"HRK", u"Croatia Kuna"},
    {u"HTG", u"Haiti Gourde"},
    {u"HUF", u"Hungary Forint"},
    {u"IDR", u"Indonesia Rupiah"},
    {u"ILS", u"Israel Shekel"},
    {u"IMP", u"Isle of Man Pound"},
    {u"INR", u"India Rupee"},
    {u"IQD", u"Iraq Dinar"},
    {u"IRR", u"Iran Rial"},
    {u"ISK", u"Iceland Krona"},
    {u"JEP", u"Jersey Pound"},
    {u"JMD", u"Jamaica Dollar"},
    {u"JOD", u"Jordan Dinar"},
    {u"JPY", u"Japan Yen"},
    {u"KES", u"Kenya Shilling"},
    {u"KGS", u"Kyrgyzstan Som"},
    {u"KHR", u"Cambodia Riel"},
    {u"KMF", u"Comoros Franc"},
    {u"KPW", u"Korea (North) Won"},
    {u"KRW", u"Korea (South) Won"},
    {u"KWD", u"Kuwait Dinar"},
    {u"KYD", u"Cayman Islands Dollar"},
    {u"KZT", u"Kazakhstan Tenge"},
    {u"LAK", u"Laos Kip"},
    {u"LBP", u"Lebanon Pound"},
    {u"LKR", u"Sri Lanka Rupee"},
    {u"LRD", u"Liberia Dollar"},
    {u"LSL", u"Lesotho Loti"},
    {u"LTL", u"Lithuania Litas"},
    {u"LVL", u"Latvia Lat"},
    {u"LYD", u"Libya Dinar"},
    {u"MAD", u"Morocco Dirham"},
    {u"MDL", u"Moldova Leu"},
    {u"MGA", u"Madagascar Ariary"},
    {u"MKD", u"Macedonia Denar"},
    {u"MMK", u"Myanmar (Burma) Kyat"},
    {u"MNT", u"Mongolia Tughrik"},
    {u"MOP", u"Macau Pataca"},
    {u"MRO", u"Mauritania Ouguiya"},
    {u"MUR", u"Mauritius Rupee"},
    {u"MVR", u"Maldives (Maldive Islands) Rufiyaa"},
    {u"MWK", u"Malawi Kwacha"},
    {u"MXN", u"Mexico Peso"},
    {u"MXP", u"Mexico Peso (old)"},
    {u"MYR", u"Malaysia Ringgit"},
    {u"MZN", u"Mozambique Metical"},
    {u"NAD", u"Namibia Dollar"},
    {u"NGN", u"Nigeria Naira"},
    {u"NIO", u"Nicaragua Cordoba"},
    {u"NOK", u"Norway Krone"},
    {u"NPR", u"Nepal Rupee"},
    {u"NZD", u"New Zealand Dollar"},
    {u"OMR", u"Oman Rial"},
    {u"PAB", u"Panama Balboa"},
    {u"PEN", u"Peru Nuevo Sol"},
    {u"PGK", u"Papua New Guinea Kina"},
    {u"PHP", u"Philippines Peso"},
    {u"PKR", u"Pakistan Rupee"},
    {u"PLN", u"Poland Zloty"},
    {u"PLZ", u"Poland Zloty (old)"},
    {u"PYG", u"Paraguay Guarani"},
    {u"QAR", u"Qatar Riyal"},
    {u"RON", u"Romania New Leu"},
    {u"RSD", u"Serbia Dinar"},
    {u"RUB", u"Russia Ruble"},
    {u"RWF", u"Rwanda Franc"},
    {u"SAR", u"Saudi Arabia Riyal"},
    {u"SBD", u"Solomon Islands Dollar"},
    {u"SCR", u"Seychelles Rupee"},
    {u"SDG", u"Sudan Pound"},
    {u"SEK", u"Sweden Krona"},
    {u"SGD", u"Singapore Dollar"},
    {u"SHP", u"Saint Helena Pound"},
    {u"SLL", u"Sierra Leone Leone"},
    {u"SOS", u"Somalia Shilling"},
    {u"SPL", u"Seborga Luigino"},
    {u"SRD", u"Suriname Dollar"},
    {u"STD", u"São Principe and Tome Dobra"},
    {u"SVC", u"El Salvador Colon"},
    {u"SYP", u"Syria Pound"},
    {u"SZL", u"Swaziland Lilangeni"},
    {u"THB", u"Thailand Baht"},
    {u"TJS", u"Tajikistan Somoni"},
    {u"TMT", u"Turkmenistan Manat"},
    {u"TND", u"Tunisia Dinar"},
    {u"TOP", u"Tonga Pa'anga"},
    {u"TRY", u"Turkey Lira"},
    {u"TTD", u"Trinidad and Tobago Dollar"},
    {u"TVD", u"Tuvalu Dollar"},
    {u"TWD", u"Taiwan New Dollar"},
    {u"TZS", u"Tanzania Shilling"},
    {u"UAH", u"Ukraine Hryvna"},
    {u"UGX", u"Uganda Shilling"},
    {u"USD", u"United States Dollar"},
    {u"UYU", u"Uruguay Peso"},
    {u"UZS", u"Uzbekistan Som"},
    {u"VEF", u"Venezuela Bolivar Fuerte"},
    {u"VND", u"Viet Nam Dong"},
    {u"VUV", u"Vanuatu Vatu"},
    {u"WST", u"Samoa Tala"},
    {u"XAF", u"Communauté Financière Africaine (BEAC) CFA Franc BEAC"},
    {u"XCD", u"East Caribbean Dollar"},
    {u"XDR", u"International Monetary Fund (IMF) Special Drawing Rights"},
    {u"XOF", u"Communauté Financière Africaine (BCEAO) Franc"},
    {u"XPF", u"Comptoirs Français du Pacifique (CFP) Franc"},
    {u"YER", u"Yemen Rial"},
    {u"ZAR", u"South Africa Rand"},
    {u"ZMK", u"Zambia Kwacha"},
    {u"ZWD", u"Zimbabwe Dollar"},
}};

std::optional<QList<TCurrencyEntry>>& storage()
{
    static std::optional<QList<TCurrencyEntry>> list;
    return list;
}

QList<TCurrencyEntry>& ensureList()
{
    auto& list = storage();
    if (!list) {
        list.emplace();
        TCurrencyList::InitCurrencyList();
    }
    return *list;
}

qsizetype indexOfCode(const QList<TCurrencyEntry>& list, const QString& code)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].code.compare(code, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void addTo(QList<TCurrencyEntry>& list, const QString& code, const QString& description)
{
    const qsizetype at = indexOfCode(list, code);
    if (description.isEmpty()) {
        if (at >= 0)
            list.removeAt(at);
    } else if (at >= 0) {
        list[at].description = description;
    } else {
        list.append({code, description});
    }
}

void addRows(QList<TCurrencyEntry>& list, const auto& rows)
{
    for (const CurrencyRow& row : rows)
        addTo(list, QString::fromUtf16(row.code), QString::fromUtf16(row.description));
}

}  // namespace

const QList<TCurrencyEntry>& TCurrencyList::GetList()
{
    return ensureList();
}

void TCurrencyList::InitCurrencyList()
{
    auto& list = storage();
    if (!list)
        list.emplace();
    // The leading codes keep their first position when the full table repeats them.
    addRows(*list, kLeadingCurrencies);
    addRows(*list, kAllCurrencies);
}

void TCurrencyList::AddCurrency(const QString& currency, const QString& description)
{
    addTo(ensureList(), currency, description);
}

QString TCurrencyList::GetDescription(const QString& currency)
{
    const auto& list = GetList();
    const qsizetype at = indexOfCode(list, currency);
    return at >= 0 ? list[at].description : QString();
}

void resetCurrencyListForTests()
{
    storage().reset();
}
