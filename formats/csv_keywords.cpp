// Generated from the collected bank keyword lists; keep the words and their order as they are.
#include "formats/csv_keywords.h"

// Starts with every entry of DateKeywordsExact, in the same order. Then come more date words, the
// AmountKeywords titles without their currency codes, description and type words, the
// PayeeKeywords titles and the CheckKeywords titles. These are separate texts, so a title added to
// one of those tables appears here only if it is added here as well.
const QString HeaderLineKeywords = QStringLiteral(
    u"\"DATE\",\"DATUM\",\"POST\",\"TRANS\",\"TRAN\",\"DIA\",\"Data Mov\",\"Data do\","
    u"\"DATE OF TRANSACTION\",\"POST DATE\",\"EFF DATE\",\"DATE OF\",\"DATE OF TRANSACTION\","
    u"\"OKFDATUM\",\"TRANSACTION DATE\",\"POSTING DATE\",\"DATE OF TRANSACTION\","
    u"\"TRANSACTION DATE\",\"POSTING DATE\",\"ENTRY DATE\",\"VALUE DATE\",\"OKFDATUM\","
    u"\"Dt balancete\",\"Dt. movimento\",\"DATA\",\"DATE DE L'OPÉRATION\",\"DATE D'INSCRIPTION\","
    u"\"POSTED\",\"DATEDE\",\"EFFECTIVE\",\"TRANS DATE\",\"OKFDATUM\",\"Дата\",\"日付\",\"TXN DATE\","
    u"\"BOKFDATUM\",\"FECHA\",\"OKFDATUM\",\"EFF DATE\",\"DATE PAID\",\"TRANSMMDD\",\"RECEIVED BY US\","
    u"\"DUE DATE\",\"Dt. Contábil\",\"DATE\",\"EFF\",\"POST\",\"TRANS\",\"TRAN\",\"OF TRANSACTION\","
    u"\"POSTING\",\"POSTED\",\"Datum\",\"transactie\",\"boeking\",\"DATE DE\",\"EFFECTIVE\",\"TXN\","
    u"\"OPER\",\"LIQ\",\"BOOKED AND\",\"OPERAZIONE\",\"AMOUNT\",\"transaksiebedrag\",\"Valor\",\"Bedrag\","
    u"\"MONTANT\",\"TRANSACTION AMOUNT\",\"BELOPP\",\"Připsáno\",\"Cantidad\",\"TRANS AMOUNT\","
    u"\"MONTANT\",\"menge\",\"wert\",\"net\",\"MUTASI\",\"量\",\"DETAILS\",\"DESCRIPTION\",\"MEMO\","
    u"\"NARRATIVE\",\"Merchant Name\",\"SOURCE\",\"LOCATION\",\"TRANSACTION\",\"beskrywing\","
    u"\"eskrivning\",\"HISTÓRICO\",\"PARTICULARS\",\"ACTIVITY DESCRIPTION\","
    u"\"Payment type and details\",\"Nome do\",\"Favorecido\",\"Libell\","
    u"\"Merchant Name or Transaction Description\",\"TEXT\",\"DESCRIZIONE\",\"Descripción\","
    u"\"DESCRIPCION\",\"ACTIVITY\",\"DESCRIÇÃO\",\"Transaktion\",\"Lançamento\",\"TRANSACTION TYPE\","
    u"\"TYPE\",\"GST TYPE\",\"CCY\",\"ITEM\",\"payee\",\"name\",\"VENDOR NAME\",\"vendor\",\"Naam\","
    u"\"Empfaenger\",\"Beguenstigter\",\"Zahlungspflichtiger\",\"merchant\",\"Transaktion\","
    u"\"CATEGORY\",\"Ledger\",\"CODE\",\"Kategori\",\"CHECK\",\"CHEQUE\",\"SERIAL NO\",\"SERIAL\","
    u"\"SERIAL NO\",\"Nr. Doc.\",\"NUMBER\",\"CHECK NO.\",\"chkref\",\"docnum\",\"Schecknummer\","
    u"\"Numéro de mouvement\",\"Nœmero de Referencia\",\"Nmero de Referencia\","
    u"\"N_mero de Referencia\",\"Dcto\"");
const QString IgnoredHeaderKeywords = QStringLiteral(
    u"\"Debit Card No.\",\"vreemde valuta\",\"in euro's\",\"PAYMENT METHOD\"");
// Holds the same entries, in the same order, as the start of HeaderLineKeywords up to "Dt.
// Contábil". The two texts are kept apart, so a change to one does not reach the other.
const QString DateKeywordsExact = QStringLiteral(
    u"\"DATE\",\"DATUM\",\"POST\",\"TRANS\",\"TRAN\",\"DIA\",\"Data Mov\",\"Data do\","
    u"\"DATE OF TRANSACTION\",\"POST DATE\",\"EFF DATE\",\"DATE OF\",\"DATE OF TRANSACTION\","
    u"\"OKFDATUM\",\"TRANSACTION DATE\",\"POSTING DATE\",\"DATE OF TRANSACTION\","
    u"\"TRANSACTION DATE\",\"POSTING DATE\",\"ENTRY DATE\",\"VALUE DATE\",\"OKFDATUM\","
    u"\"Dt balancete\",\"Dt. movimento\",\"DATA\",\"DATE DE L'OPÉRATION\",\"DATE D'INSCRIPTION\","
    u"\"POSTED\",\"DATEDE\",\"EFFECTIVE\",\"TRANS DATE\",\"OKFDATUM\",\"Дата\",\"日付\",\"TXN DATE\","
    u"\"BOKFDATUM\",\"FECHA\",\"OKFDATUM\",\"EFF DATE\",\"DATE PAID\",\"TRANSMMDD\",\"RECEIVED BY US\","
    u"\"DUE DATE\",\"Dt. Contábil\"");
// Holds shorter stems than the exact list, such as "EFF", "EFFECT", "MMDD" and "Txn", and a
// lower-case "data" next to "Data Mov". The exact list holds full titles such as "EFF DATE" and
// "TRANSMMDD" instead.
const QString DateKeywordsStart = QStringLiteral(
    u"\"DATE\",\"DATUM\",\"DIA\",\"Data Mov\",\"Data do\",\"data\",\"DATE DE\",\"BOKFDATUM\",\"OKFDATUM\","
    u"\"EFF\",\"TRANS\",\"FECHA\",\"MMDD\",\"EFFECT\",\"Txn\",\"DtContábil\"");
// Shares "DATE", "DATUM", "FECHA" and "MMDD" with the start list, and adds "Data Valuta" and
// "TANGGAL", which stand in no other date table.
const QString DateKeywordsAnywhere = QStringLiteral(
    u"\"DATE\",\"DATUM\",\"DIA\",\"Data Mov\",\"Data do\",\"DATE DE\",\"BOKFDATUM\",\"OKFDATUM\","
    u"\"TRANSACTION DATE\",\"Data Valuta\",\"FECHA\",\"MMDD\",\"TANGGAL\"");
// The plural "PAYMENTS" is an entry here, while the singular "PAYMENT" is in WithdrawalKeywords.
// The two differ only by the final S and belong to opposite tables.
const QString DepositKeywords = QStringLiteral(
    u"\"PAYMENTS\",\"CREDIT\",\"DEPOSIT\",\"MONEY IN\",\"ADDED\",\"ADDITION\",\"TO YOUR\",\"RECEIPT\","
    u"\"Dépôt\",\"PAID IN\",\"CRÉDITO\",\"DepositsCredits\",\"DEPOSIT CREDIT\",\"entrada\",\"créditos\","
    u"\"Crédit\",\"CRÉDIT\",\"ABONOS\",\"CREDIT AMOUNT\",\"ENTRATE\",\"CREDITS\",\"MONTO DEL DEPOSITO\","
    u"\"DEPOSIT/CREDIT\",\"Kredit\",\"CRŽDITO\",\"CR_DITO\",\"CRDITO\",\"Credit Amount\","
    u"\"Amount credit\",\"paid in\",\"money in\",\"Deposit\",\"Приход\",\"amount added\",\"CRÉDITO\"");
// Several spellings of one word are separate entries, for example "DÉBIT", "Débit", "DÉBITO",
// "D_BITO" and "DBITO". Each spelling has to be listed on its own.
const QString WithdrawalKeywords = QStringLiteral(
    u"\"CHARGES\",\"DEBIT\",\"WITHDRAWAL\",\"WTHDRAWAL\",\"MONEY OUT\",\"SUBTRACT\",\"FROM YOUR\","
    u"\"PAYMENT\",\"Retrait\",\"PAID OUT\",\"Subtractions\",\"DÉBIT\",\"ChequesDebits\","
    u"\"CHEQUE DEBIT\",\"saídas\",\"débitos\",\"Débit\",\"CARGOS\",\"DEBIT AMOUNT\",\"USCITE\",\"DEBITS\","
    u"\"MONTO DEL RETIRO\",\"RETIRO\",\"CHEQUE/DEBIT\",\"DŽBITO\",\"D_BITO\",\"DBITO\",\"AMOUNT DEBIT\","
    u"\"Zahlung\",\"zurücktreten\",\"Расход\",\"soll\",\"Ausgabe\",\"subtract\",\"支払総額\",\"DÉBITO\","
    u"\"EXPENSE\"");
// Ends with eight three-letter currency codes, so a column titled by a currency code alone is an
// amount title here. GuessCurrencyCodes holds five of them as a plain comma list instead of this
// quoted form.
const QString AmountKeywords = QStringLiteral(
    u"\"AMOUNT\",\"transaksiebedrag\",\"Valor\",\"Bedrag\",\"MONTANT\",\"TRANSACTION AMOUNT\","
    u"\"BELOPP\",\"Připsáno\",\"Cantidad\",\"TRANS AMOUNT\",\"MONTANT\",\"menge\",\"wert\",\"net\","
    u"\"MUTASI\",\"量\",\"EUR\",\"GBP\",\"CAD\",\"AUD\",\"USD\",\"NZD\",\"BRL\",\"AED\"");
// Holds the same entries and order as the end of HeaderLineKeywords, from "CHECK" to "Dcto". That
// includes three variant spellings of one reference title.
const QString CheckKeywords = QStringLiteral(
    u"\"CHECK\",\"CHEQUE\",\"SERIAL NO\",\"SERIAL\",\"SERIAL NO\",\"Nr. Doc.\",\"NUMBER\",\"CHECK NO.\","
    u"\"chkref\",\"docnum\",\"Schecknummer\",\"Numéro de mouvement\",\"Nœmero de Referencia\","
    u"\"Nmero de Referencia\",\"N_mero de Referencia\",\"Dcto\"");
const QString CheckExcludedKeywords = QStringLiteral(
    u"\"VENDOR\"");
// Matches the payee stretch of HeaderLineKeywords entry for entry. "Transaktion" is also in
// MemoKeywords, so one title can sit in both tables.
const QString PayeeKeywords = QStringLiteral(
    u"\"payee\",\"name\",\"VENDOR NAME\",\"vendor\",\"Naam\",\"Empfaenger\",\"Beguenstigter\","
    u"\"Zahlungspflichtiger\",\"merchant\",\"Transaktion\"");
// Is wider than the description words in HeaderLineKeywords. "Omschrijving", "Popis transakce",
// "KETERANGAN" and "NOM" are here but not there.
const QString MemoKeywords = QStringLiteral(
    u"\"DETAILS\",\"DESCRIPTION\",\"MEMO\",\"NARRATIVE\",\"Merchant Name\",\"SOURCE\",\"LOCATION\","
    u"\"TRANSACTION\",\"beskrywing\",\"HISTÓRICO\",\"Histórico\",\"PARTICULARS\",\"Descrição\","
    u"\"ACTIVITY DESCRIPTION\",\"Payment type and details\",\"Payments Credits\","
    u"\"Purchases Cash Advances\",\"Favorecido\",\"DESCRIPTION DE L'OPÉRATION\",\"Omschrijving\","
    u"\"Libell\",\"Destination\",\"MERCHANT NAME OR TRANSACTION DESCRIPTION\",\"eskrivning\","
    u"\"TEXT\",\"DESCRIZIONE\",\"Popis transakce\",\"Descripción\",\"PAYMENT PURPOSE\",\"ACTIVITY\","
    u"\"Transaktion\",\"TRANSACTION DESCRIPTION\",\"DETAIL\",\"ADDITIONAL\",\"Lançamento\","
    u"\"KETERANGAN\",\"NOM\"");
const QString BalanceKeywords = QStringLiteral(
    u"\"BALANCE\",\"SOLDE\",\"saldo\",\"RESULTING BALANCE\",\"STATEMENT BALANCE\",\"ANCIEN SOLDE\","
    u"\"BOOKED BALANCE\",\"NEWBALANCE\"");
const QString CurrencyKeywords = QStringLiteral(
    u"\"CCY\",\"Currency\",\"MONEDA\",\"DEVISE\",\"Валюта\"");
const QString AccountTypeKeywords = QStringLiteral(
    u"\"ACCOUNT TYPE\",\"Тип счета\"");
const QString AddressKeywords = QStringLiteral(
    u"\"ADDRESS\"");
const QString BankIDKeywords = QStringLiteral(
    u"\"BANKID\"");
const QString GrossKeywords = QStringLiteral(
    u"\"GROSS\"");
const QString FeeKeywords = QStringLiteral(
    u"\"FEE\"");
const QString ColumnTypeKeywords = QStringLiteral(
    u"\"TRANSACTIONTYPE\",\"CRDR\",\"DRCR\",\"CrŽditoDŽbito\",\"CrditoDbito\",\"Cr_ditoD_bito\","
    u"\"DEBITCREDIT\",\"TYPE\",\"BAICODE\"");
const QString ClearedKeywords = QStringLiteral(
    u"\"CLEARED\",\"RECONCILED\"");
const QString ReferenceKeywords = QStringLiteral(
    u"\"FITID\",\"Reference ID\",\"Transaction ID\",\"Reference\",\"Ref\",\"Референс\",\"Referenz\","
    u"\"REFERENCIA\",\"REF\"");
const QString ReimbursedKeywords = QStringLiteral(
    u"\"reimbursed\"");
const QString InvestmentActionKeywords = QStringLiteral(
    u"\"investmentaction\",\"action\"");
const QString PriceKeywords = QStringLiteral(
    u"\"price\",\"COURS\",\"unit value\"");
const QString SecurityNameKeywords = QStringLiteral(
    u"\"security name\",\"symbol\",\"fund\",\"investment option\",\"security\"");
const QString QuantityKeywords = QStringLiteral(
    u"\"quantity\",\"qty\",\"shares\",\"QUANTITE\",\"UNITS\"");
const QString CommissionKeywords = QStringLiteral(
    u"\"commission\",\"fees\"");
const QString TransferredKeywords = QStringLiteral(
    u"\"transferred\"");
const QString ItemKeywords = QStringLiteral(
    u"\"ITEM\"");
const QString TickerKeywords = QStringLiteral(
    u"\"TICKER\",\"SYMBOL\"");
// Each of its three words also stands elsewhere: "TYPE" in ColumnTypeKeywords and
// HeaderLineKeywords, and "REFERENCE" in ReferenceKeywords as "Reference".
const QString NotPayeeKeywords = QStringLiteral(
    u"\"REFERENCE\",\"TYPE\",\"TRANCODE\"");
// The row reader looks for these words only in the memo of a row that has neither a date nor an
// amount (isSummaryRow). So an entry here never removes a row that carries a date or an amount.
// Besides full labels, the list holds short stems such as "ALANCE", "TOTAL WITH" and "TOTAL EL".
const QString SummaryRowKeywords = QStringLiteral(
    u"\"START BALANCE\",\"CLOSING TOTAL\",\"TOTAL OF\",\"SUBTOTAL\",\"SALDO AWAL\",\"SALDO AKHIR\","
    u"\"CLOSING BALANCE\",\"NEW BALANCE\",\"OPENING BALANCE\",\"BALANCE BROUGHT FORWARD\","
    u"\"Saldo oorgebring\",\"Average credit balance\",\"SALDO ANTERIOR\",\"SALDO INICIAL\","
    u"\"Openingsaldo\",\"Afsluitingsaldo\",\"BALANCE FORWARD\",\"TOTALS\",\"TOTAL WITHDRAWALS\","
    u"\"TOTAL DEPOSITS\",\"NET AMOUNT ACTIVITY\",\"CLOSING TOTALS\",\"TOTAL CHECKS\","
    u"\"TOTAL CHECKS PAID\",\"Votre ancien solde\",\"Votre nouveau solde\","
    u"\"TOTAL PAYMENT ACTIVITY\",\"TOTAL PURCHASE ACTIVITY\",\"TOTAL CHECKS PAID\","
    u"\"Total des opérations\",\"Nouveau solde\",\"TOTAL TRANSACTIONS THIS\",\"TOTAL OTHER\","
    u"\"SALDO INIZIALE\",\"SALDO FINALE\",\"TOTAL ATM\",\"Zůstatek\",\"ALANCE\",\"MINIMUM DUE\","
    u"\"PLEASE PAY AT LEAST\",\"OPEN BALANCE\",\"CLOSE BALANCE\",\"RESULTS TOTAL\",\"TOTAL DEBITS\","
    u"\"TOTAL CREDITS\",\"TOTAL INTEREST\",\"TOTAL DEPOSIT\",\"TOTAL WITH\",\"TOTAL CHAR\","
    u"\"TOTAL PAY\",\"TOTAL EL\",\"TOTAL ADD\",\"TOTAL SUB\",\"TOTAL NEW\",\"TOTAL CHE\",\"TOTAL ATM\","
    u"\"TOTAL FEE\"");

// A plain list with a comma after each word and none in front. The single letter "D" is an entry,
// and as text it also stands inside "DEBIT" and "DÉBIT".
const QString DebitCreditWords = QStringLiteral(u"CRDITO,DBITO,CRŽDITO,DŽBITO,DÉBIT,CRÉDIT,DEBIT,CREDIT,CHARGE,CR,DR,KREDIT,D,BIJ,AF,CRÉDITO,DÉBITO,CHK,DEP,");
const QString GuessCurrencyCodes = QStringLiteral(u"EUR,USD,CAD,AUD,GBP,");
// Starts and ends with a comma, so every code, the first and last included, sits between two
// commas. A search for ",D," therefore hits only the entry D, not the D inside "DEBIT".
const QString DebitTypeCodes = QStringLiteral(u",DIRECT DEBIT,DEBIT,DR,DB,D,0,AF,DŽBITO,D_BITO,DBITO,DÉBITO,CHK,");
// Built like DebitTypeCodes, with a comma at both ends. "C" and "CR" here pair with "D" and "DR"
// there. "DEP" pairs with "CHK", and both of those also stand in DebitCreditWords.
const QString CreditTypeCodes = QStringLiteral(u",CREDIT,CR,KREDIT,C,1,BIJ,CRŽDITO,CR_DITO,CRDITO,CRÉDITO,DEP,");
