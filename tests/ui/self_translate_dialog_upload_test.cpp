/*
 * Tests the upload of a language file. SendLanguageFile posts the fields type, version and
 * language, then the file, as one multipart request to the base URL plus "lib/translate.php", and
 * shows the server's reply or a failure message through the prompter. The base fixture writes a
 * de.lng file and installs a Qt HTTP client that trusts the test TLS authority, plus a fake
 * prompter. Some tests install RecordingHttpClient over it, which captures the request instead of
 * sending it. The menu tests drive AddEditTranslation and SubmitSelectedTranslation with the
 * translator prepared for a German locale.
 */
#include "support/qstring_printer.h"
#include "support/whole_files.h"
#include "ui/self_translate_dialog.h"

#include "fakes/fake_prompter.h"
#include "platform/http_client.h"
#include "platform/process_state.h"
#include "platform/special_folders.h"
#include "platform/user_locale.h"
#include "services/http_client.h"
#include "services/my_app.h"
#include "services/tls_test_server.h"
#include "services/translator.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps what the program asked to upload and answers with a canned reply.
class RecordingHttpClient final : public platform::HttpClient {
public:
    // Every request other than the multipart upload gets a default-constructed reply.
    platform::HttpReply post(const platform::HttpRequest&, const QByteArray&, const QByteArray&) override { return {}; }
    platform::HttpReply get(const platform::HttpRequest&) override { return {}; }
    platform::HttpReply getToDevice(const platform::HttpRequest&, QIODevice&, const platform::HttpWorkEvent&) override
    {
        return {};
    }
    platform::HttpReply postMultipart(const platform::HttpRequest& request, const QList<platform::HttpFormField>& fields,
                                      const platform::HttpFilePart& file) override
    {
        // The URL and read timeout are kept so a test can check the joined path and that a timeout
        // above zero was set.
        url = request.url;
        readTimeoutMs = request.readTimeoutMs;
        // Fields are stored as "name=value" in the order received, so a test can check that type,
        // version and language come in that order.
        for (const platform::HttpFormField& field : fields)
            sent.append(field.name + QLatin1Char('=') + field.value);
        filePart = file;
        // The canned body "thanks" is what SavedTranslationIsSentWhenTheUserAgrees expects to see
        // after "Received response:\n".
        return platform::HttpReply{true, 200, "thanks", QString(), {}, {}};
    }

    QString url;
    int readTimeoutMs = 0;
    QStringList sent;
    platform::HttpFilePart filePart;
};

// Members are built in declaration order, so m_installed and m_scopedPrompter install objects that
// already exist, and they are undone before those objects are destroyed.
class TranslationUploadTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::resetProcessState();
        // Without the test authority the client would refuse the TlsTestServer certificate, and
        // every upload would fail.
        m_client.addCaCertificates(testsrv::testAuthority());
        m_file = m_dir.filePath(QStringLiteral("de.lng"));
        // The file starts with a UTF-8 byte-order mark and uses CRLF line ends; the first test
        // checks that these bytes reach the server unchanged.
        ASSERT_TRUE(testenv::writeAll(m_file, "\xEF\xBB\xBF[TfmMain]\r\n10003 = Durchsuchen\r\n"));
    }

    QTemporaryDir m_dir;
    QString m_file;
    testsrv::TlsTestServer m_server;
    QtHttpClient m_client;
    platform::ScopedHttpClient m_installed{m_client};
    fakes::FakePrompter m_prompter;
    platform::ScopedPrompter m_scopedPrompter{m_prompter};
};

TEST_F(TranslationUploadTest, FieldsAndFileReachTheServerAndTheReplyIsShown)
{
    std::string fields, fileName, fileContent, fileType;
    // Multipart parts are looked up by name; the three field values are joined with '|' so one
    // comparison covers them all.
    m_server.onPost("/lib/translate.php", [&](const httplib::Request& req, httplib::Response& res) {
        fields = req.get_file_value("type").content + "|" + req.get_file_value("version").content + "|" +
                 req.get_file_value("language").content;
        fileName = req.get_file_value("file").filename;
        fileContent = req.get_file_value("file").content;
        fileType = req.get_file_value("file").content_type;
        res.set_content("Thank you, we got it", "text/plain");
    });
    m_server.start();
    // Only the server's root is given as the base, so the request reaching "/lib/translate.php"
    // shows that the path was appended.
    EXPECT_TRUE(TfmSelfTranslate::SendLanguageFile(QStringLiteral("de"), m_file, QStringLiteral("Brenmoor"),
                                                   QStringLiteral("1.2.0.7-a b"), m_server.url()));
    EXPECT_EQ(fields, "Brenmoor|1.2.0.7-a b|de");
    EXPECT_EQ(fileName, "de.lng");
    EXPECT_EQ(fileContent, "\xEF\xBB\xBF[TfmMain]\r\n10003 = Durchsuchen\r\n");
    EXPECT_FALSE(fileType.empty());
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions()[0].text, QStringLiteral("Received response:\nThank you, we got it"));
    // The success message uses the same flags value as the failure message in the next test.
    EXPECT_EQ(m_prompter.questions()[0].flags, 64u);
    const auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/lib/translate.php");
    // An rfind at position 0 that returns 0 means the content type starts with this prefix.
    EXPECT_EQ(requests[0].contentType.rfind("multipart/form-data; boundary=", 0), 0u);
}

TEST_F(TranslationUploadTest, ServerErrorShowsTheFailureMessage)
{
    m_server.onPost("/lib/translate.php", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("broken", "text/plain");
    });
    m_server.start();
    // A 500 status makes SendLanguageFile return false and show the e-mail fallback instead of the
    // reply; the language file must still exist afterwards.
    EXPECT_FALSE(TfmSelfTranslate::SendLanguageFile(QStringLiteral("de"), m_file, QStringLiteral("Brenmoor"),
                                                    QStringLiteral("1.0"), m_server.url()));
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions()[0].text,
              QStringLiteral("Unable to send the file.\nPlease send it by e-mail to support@valdoria.example"));
    EXPECT_EQ(m_prompter.questions()[0].flags, 64u);
    EXPECT_TRUE(QFile::exists(m_file));
}

TEST_F(TranslationUploadTest, FieldsGoInOrderAheadOfTheFile)
{
    RecordingHttpClient recorder;
    // The recorder stays installed only for this test's scope and replaces m_client for this call;
    // the base ends in '/', so appending "lib/translate.php" gives the URL checked below.
    const platform::ScopedHttpClient installed(recorder);
    EXPECT_TRUE(TfmSelfTranslate::SendLanguageFile(QStringLiteral("fr"), m_file, QStringLiteral("Brenmoor"),
                                                   QStringLiteral("2.0"), QStringLiteral("https://h.example/brenmoor/")));
    EXPECT_EQ(recorder.url, QStringLiteral("https://h.example/brenmoor/lib/translate.php"));
    EXPECT_EQ(recorder.sent, (QStringList{"type=Brenmoor", "version=2.0", "language=fr"}));
    EXPECT_EQ(recorder.filePart.name, QStringLiteral("file"));
    EXPECT_EQ(recorder.filePart.filePath, m_file);
    EXPECT_GT(recorder.readTimeoutMs, 0);
}

// The editor and the menu command with their real translator, against the recorder.
class TranslationMenuTest : public TranslationUploadTest {
protected:
    void SetUp() override
    {
        TranslationUploadTest::SetUp();
        ASSERT_TRUE(m_exeDir.isValid() && m_userDir.isValid());
        // The user locale is de_DE with de_DE and en_US as preferred languages; the saved
        // translation is later expected as de-de.lng.
        m_locale = std::make_unique<platform::ScopedUserLocale>(
            QLocale(QStringLiteral("de_DE")), QList<QLocale>{QLocale(QStringLiteral("de_DE")), QLocale(QStringLiteral("en_US"))});
        SetTranslatorAppName(QStringLiteral("Brenmoor"));
        AddTranslationPath(m_userDir.path() + QLatin1Char('/'));
        Translator().SetLanguage(QStringLiteral("en"));
        AppVersionText = QStringLiteral("1.2.0.7");
    }
    QTemporaryDir m_exeDir;
    QTemporaryDir m_userDir;
    platform::ScopedExecutablePath m_exe{m_exeDir.filePath(QStringLiteral("brenmoor"))};
    std::unique_ptr<platform::ScopedUserLocale> m_locale;
    RecordingHttpClient m_recorder;
    // Declared after the base members, this installs the recorder on top of m_client for every
    // test in this fixture.
    platform::ScopedHttpClient m_recorderInstalled{m_recorder};
};

TEST_F(TranslationMenuTest, SavedTranslationIsSentWhenTheUserAgrees)
{
    // The queued yes answers the question of whether to send after saving, so that question comes
    // first and the reply is the second one recorded.
    m_prompter.queueAnswer(platform::kIdYes);
    // AddEditTranslation blocks in the modal editor, so the click must be queued to run once that
    // editor's event loop starts.
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<TfmSelfTranslate*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->findChild<QPushButton*>(QStringLiteral("btSave"))->click();
    });
    AddEditTranslation();
    const QString saved = m_userDir.filePath(QStringLiteral("de-de.lng"));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(m_recorder.url, kProductHomeURL + QStringLiteral("lib/translate.php"));
    EXPECT_EQ(m_recorder.sent, (QStringList{"type=Brenmoor", "version=1.2.0.7", "language=de-de"}));
    EXPECT_EQ(m_recorder.filePart.filePath, saved);
    ASSERT_EQ(m_prompter.questions().size(), 2);
    EXPECT_EQ(m_prompter.questions()[1].text, QStringLiteral("Received response:\nthanks"));
}

TEST_F(TranslationMenuTest, SubmitSendsTheCurrentLanguagesFile)
{
    SubmitSelectedTranslation();  // English is built in: no file, nothing sent
    EXPECT_TRUE(m_recorder.url.isEmpty());
    // Giving German a file in the user folder makes the second submit send it.
    QFile::copy(m_file, m_userDir.filePath(QStringLiteral("de.lng")));
    Translator().SetLanguage(QStringLiteral("de"));
    SubmitSelectedTranslation();
    EXPECT_EQ(m_recorder.sent, (QStringList{"type=Brenmoor", "version=1.2.0.7", "language=de"}));
    EXPECT_EQ(m_recorder.filePart.filePath, m_userDir.filePath(QStringLiteral("de.lng")));
}

// With no language chosen (the C locale), Send did nothing and said nothing.
TEST_F(TranslationMenuTest, SubmitWithoutALanguageOnlyAsksForOne)
{
    platform::resetProcessState();  // a start under the C locale
    const platform::ScopedUserLocale c(QLocale::c(), {QLocale(QStringLiteral("de_DE")), QLocale(QStringLiteral("en_US"))});
    SetTranslatorAppName(QStringLiteral("Brenmoor"));
    AddTranslationPath(m_userDir.path() + QLatin1Char('/'));
    // Under the C locale no language is chosen, and the translator reports "default".
    ASSERT_EQ(Translator().Language(), QStringLiteral("default"));
    SubmitSelectedTranslation();
    EXPECT_TRUE(m_recorder.url.isEmpty());
    ASSERT_EQ(m_prompter.questions().size(), 1);
    EXPECT_EQ(m_prompter.questions()[0].text, QStringLiteral("Choose a language first."));
}

}  // namespace
