#include "ui/about_dialog.h"

#include "platform/clock.h"
#include "services/app_helpers.h"
#include "services/my_app.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Used both as the version label's first text and as the prefix Prepare puts before the version.
const QString kVersionCaption = QStringLiteral("Version ");
const QString kMakerName = QStringLiteral("Valdoria");
constexpr int kIconSize = 48;

int currentYear()
{
    int year = 0;
    int month = 0;
    int day = 0;
    platform::decodeDate(platform::clock().now(), year, month, day);
    return year;
}

// A label's font is handed out as a copy, so it is changed and set back.
void setUnderline(QLabel* label, bool on)
{
    QFont font = label->font();
    font.setUnderline(on);
    label->setFont(font);
}

}  // namespace

QIcon ProgramIcon()
{
    // Registers the about_dialog resource before ":/MAINICON" is looked up in it.
    Q_INIT_RESOURCE(about_dialog);
    return QIcon(QStringLiteral(":/MAINICON"));
}

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setFixedSize(kIconSize, kIconSize);
    // Lets the icon's transparent parts show the dialog behind it.
    m_image->setAttribute(Qt::WA_TranslucentBackground);
    m_productName = new QLabel(this);
    m_productName->setObjectName(QStringLiteral("laProductName"));
    QFont bold = m_productName->font();
    bold.setBold(true);
    m_productName->setFont(bold);
    m_version = new QLabel(kVersionCaption, this);
    m_version->setObjectName(QStringLiteral("laVersion"));
    m_copyright = new QLabel(this);
    m_copyright->setObjectName(QStringLiteral("laCopyright"));
    m_copyright->setCursor(Qt::PointingHandCursor);
    m_copyright->installEventFilter(this);
    // Starts empty; Prepare sets the product address as its text and the address with a version
    // query as its tooltip.
    m_www = makeLink(QStringLiteral("www"), QString());
    // Has no tooltip, so openLink opens its text, kWebHost.
    m_makerURL = makeLink(QStringLiteral("laValdoriaURL"), kWebHost);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // The box takes the layout's size hint and cannot be resized, so it grows to fit when Prepare
    // sets longer texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(m_image, 0, Qt::AlignHCenter);
    for (QLabel* label : {m_productName, m_version, m_copyright, m_www, m_makerURL})
        layout->addWidget(label, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
}

QLabel* TfmAbout::makeLink(const QString& name, const QString& text)
{
    auto* link = new QLabel(text, this);
    link->setObjectName(name);
    QFont font = link->font();
    font.setBold(true);
    link->setFont(font);
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(palette);
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);
    return link;
}

void TfmAbout::Prepare(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
                       int FirstYear)
{
    m_productName->setText(ProductName);
    m_version->setText(kVersionCaption + ProductVersion);
    m_www->setText(ProductURL);
    // The version may carry a suffix from "origin.txt" with blanks or "&" in it; raw, it
    // would end the query early or break the address.
    m_www->setToolTip(ProductURL + QStringLiteral("?version=") +
                      QString::fromLatin1(QUrl::toPercentEncoding(ProductVersion)));
    m_copyright->setText(GetCopyright(FirstYear));
    m_image->setPixmap(ProgramIcon().pixmap(kIconSize, kIconSize));
}

void TfmAbout::ShowForm(const QString& ProductName, const QString& ProductVersion, const QString& ProductURL,
                        int FirstYear, QWidget* parent)
{
    TfmAbout box(parent);
    box.Prepare(ProductName, ProductVersion, ProductURL, FirstYear);
    box.exec();
}

QString TfmAbout::GetCopyright(int FirstYear)
{
    const int year = currentYear();
    QString years = QString::number(FirstYear);
    if (year != FirstYear)
        years += QLatin1Char('-') + QString::number(year);
    return QStringLiteral("Copyright \u00A9 ") + years + QLatin1Char(' ') + kMakerName;
}

void TfmAbout::openLink(const QLabel* link)
{
    // The product link's tooltip carries the URL with "?version=" and the encoded version, so that
    // address is opened. The maker link has no tooltip, so its text is opened.
    ShellOpen(link->toolTip().isEmpty() ? link->text() : link->toolTip());
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label)
        return QDialog::eventFilter(watched, event);
    const bool isLink = label == m_www || label == m_makerURL;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // A release of any other button is swallowed too, so it opens nothing.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            openLink(isLink ? label : m_makerURL);
        return true;
    case QEvent::Enter:
        if (isLink)
            setUnderline(label, true);
        break;
    case QEvent::Leave:
        if (isLink)
            setUnderline(label, false);
        break;
    case QEvent::ToolTip:
        // The link's tooltip holds the address it opens, not a text for the user.
        return isLink;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
