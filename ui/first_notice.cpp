/*
 * Shows a notice of settings to check before converting, as a modal dialog sized from the main
 * window. The notice text sits as rich text in a scroll area above a row with an "Open guide"
 * button and a default Ok button. Links in the text go through ShellOpen, and so does the guide
 * button, which opens the application's manual URL. Show builds, runs and deletes the dialog in
 * one call, so each call makes a fresh one.
 */
#include "ui/first_notice.h"

#include "services/app_helpers.h"
#include "services/my_app.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

namespace {

constexpr int kButtonMargin = 20;
constexpr int kTextMargin = 20;

QWidget* buttonPanel(QDialog* notice)
{
    auto* panel = new QWidget(notice);
    panel->setObjectName(QStringLiteral("pnButtons"));
    auto* guide = new QPushButton(QStringLiteral("Open guide"), panel);
    guide->setObjectName(QStringLiteral("btOpenGuide"));
    // Without auto-default, focus on this button does not make it take Enter; Enter stays with Ok.
    guide->setAutoDefault(false);
    QObject::connect(guide, &QPushButton::clicked, [] { TConverterFirstNotice::OpenGuideClick(); });
    auto* ok = new QPushButton(QStringLiteral("Ok"), panel);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, notice, &QDialog::accept);
    auto* layout = new QHBoxLayout(panel);
    // The side margins equal the text's 20 px margins, so the buttons line up with the text edges.
    layout->setContentsMargins(kButtonMargin, 6, kButtonMargin, 6);
    layout->addWidget(guide, 0, Qt::AlignVCenter);
    layout->addStretch();
    layout->addWidget(ok, 0, Qt::AlignVCenter);
    return panel;
}

QScrollArea* textBox(QDialog* notice)
{
    // Made without a parent; setWidget below gives it to the scroll area.
    auto* text = new QLabel;
    text->setObjectName(QStringLiteral("lbNotice"));
    text->setTextFormat(Qt::RichText);
    // The lines carry their own "<br>" mark-up; each line break of the text is one too.
    text->setText(TConverterFirstNotice::NoticeText().replace(QLatin1Char('\n'), QStringLiteral("<br>\n")));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    text->setContentsMargins(kTextMargin, 0, kTextMargin, 0);
    // Lets links be clicked and text selected; links do not open on their own, so linkActivated
    // below routes them through ShellOpen.
    text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    QObject::connect(text, &QLabel::linkActivated, [](const QString& link) { ShellOpen(link); });
    auto* scroll = new QScrollArea(notice);
    scroll->setObjectName(QStringLiteral("sbNotice"));
    // The label takes the scroll area's width and wraps to it, so only a tall text scrolls, and
    // only vertically.
    scroll->setWidgetResizable(true);
    scroll->setWidget(text);
    return scroll;
}

}  // namespace

QString TConverterFirstNotice::NoticeText()
{
    return QStringList{
        QStringLiteral("IMPORTANT! Please read below."),
        QStringLiteral("<br>Before converting, make sure to set the following:"),
        QStringLiteral("- Account Type - Checking or Credit Card, make sure to select it before converting"),
        QStringLiteral("- Account # - Enter actual account number, change for different accounts"),
        QStringLiteral("- INTU.BID - Click the Look Up button to locate your bank or keep default value 3000 (Wells Fargo)."),
        QStringLiteral("- Bank ID - Leave empty unless you know you need to set it</li>"),
        QStringLiteral("- Backup your Quicken data file before importing"),
    }.join(QLatin1Char('\n'));
}

QDialog* TConverterFirstNotice::Build(QWidget* mainWindow)
{
    auto* notice = new QDialog(mainWindow);
    notice->setObjectName(QStringLiteral("fmFirstNotice"));
    notice->setWindowTitle(MyApp().Caption());
    notice->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // A 1000 by 600 main window gives a 700 by 480 notice; without a main window the size is 300
    // by 200.
    if (mainWindow)
        notice->resize(mainWindow->width() * 7 / 10, mainWindow->height() * 8 / 10);
    else
        notice->resize(300, 200);
    auto* layout = new QVBoxLayout(notice);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives all extra height to the text, while the button row keeps its natural height.
    layout->addWidget(textBox(notice), 1);
    layout->addWidget(buttonPanel(notice));
    // Centres the notice on the main window: a frame at 0,0 of 1000 by 600 has centre 499,299,
    // which puts a 700 by 480 notice at 149,59.
    if (mainWindow) {
        const QRect frame = mainWindow->geometry();
        notice->move(frame.center() - QPoint(notice->width() / 2, notice->height() / 2));
    }
    return notice;
}

void TConverterFirstNotice::Show(QWidget* mainWindow)
{
    QDialog* notice = Build(mainWindow);
    notice->exec();
    // exec returns once Ok is pressed or the window is closed; the dialog is deleted here rather
    // than left as a child of mainWindow, so repeated calls do not pile up dialogs.
    delete notice;
}

void TConverterFirstNotice::OpenGuideClick()
{
    ShellOpen(MyApp().ManualURL);
}
