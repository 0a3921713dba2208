/*
 * Builds the fixed-size window a file search shows and records in the public Stopped flag every
 * way the user can close it, whether by Stop, the title bar or Esc. The search reads that flag
 * between folders to know when to end.
 */
#include "ui/file_search_progress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmFileSearchProgress::TfmFileSearchProgress(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmFileSearchProgress"));
    setWindowTitle(QStringLiteral("File Search...."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(395, 149);
    m_lookingFor = new QLabel(this);
    m_lookingFor->setObjectName(QStringLiteral("laLookingFor"));
    m_enteredDirectory = new QLabel(this);
    m_enteredDirectory->setObjectName(QStringLiteral("laEnteredDirectory"));
    m_enteredDirectory->setWordWrap(true);
    // A fixed box with word wrap keeps a long path from resizing the window; the text wraps within
    // 233 by 81 pixels.
    m_enteredDirectory->setFixedSize(233, 81);
    m_stop = new QPushButton(QStringLiteral("Stop"), this);
    m_stop->setObjectName(QStringLiteral("Button1"));
    // Stop only closes the window; closeEvent then sets Stopped.
    connect(m_stop, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lookingFor);
    layout->addWidget(m_enteredDirectory);
    layout->addWidget(m_stop, 0, Qt::AlignRight);
}

void TfmFileSearchProgress::SetEnteredDirectory(const QString& folder)
{
    m_enteredDirectory->setText(folder);
    QCoreApplication::processEvents();
}

void TfmFileSearchProgress::SetLookingFor(const QString& fileName)
{
    m_lookingFor->setText(QStringLiteral("Looking for ") + fileName);
}

void TfmFileSearchProgress::Translate(quint16 iKey, const QString& value)
{
    // Key 18001 is the title and 18002 the Stop caption; other keys are ignored.
    if (iKey == 18001)
        setWindowTitle(value);
    else if (iKey == 18002)
        m_stop->setText(value);
}

void TfmFileSearchProgress::closeEvent(QCloseEvent* event)
{
    // Set before the base handler runs, so the flag is up even if the close goes no further.
    Stopped = true;
    QDialog::closeEvent(event);
}

void TfmFileSearchProgress::done(int result)
{
    // Esc closes the window the same way.
    Stopped = true;
    QDialog::done(result);
}
