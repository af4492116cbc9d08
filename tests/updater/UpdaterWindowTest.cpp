#include "updater/frmMain.h"

#include "tests/updater/UpdaterFixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace th::test {
namespace {

class UpdaterWindow : public UpdaterFixture {
protected:
    struct TMessage {
        QMessageBox::Icon icon;
        QString text;
    };

    std::unique_ptr<TfrmMain> Open() {
        auto form = std::make_unique<TfrmMain>(dir_);
        form->showMessage = [this](QMessageBox::Icon icon, const QString& text) {
            messages_.push_back({icon, text});
        };
        form->Updater().startMainProgram = [this](const fs::path& p) { started_.push_back(p); };
        form->show();
        return form;
    }
    QString Text(TfrmMain& form, const char* name) {
        auto* label = form.findChild<QLabel*>(name);
        return label ? label->text() : QString("<no %1>").arg(name);
    }

    std::vector<TMessage> messages_;
};

TEST_F(UpdaterWindow, ShowsItsFixedTextsAndStartsTwoSecondsLater) {
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Applicazione di aggiornamento"));
    EXPECT_EQ(Text(*form, "lblInfo"),
              QString::fromUtf8("Lìoperazione aggiornerà la versione di Tallyhoop se necessario."));
    EXPECT_EQ(Text(*form, "lblStatusCaption"), "Stato:");
    EXPECT_EQ(Text(*form, "lblInstalledCaption"), "Versione installata:");
    EXPECT_EQ(Text(*form, "lblLastCaption"), "Ultima versione:");
    for (const char* name : {"lblStatus", "lblInstalledVersion", "lblLastVersion"})
        EXPECT_EQ(Text(*form, name), "") << name;
    auto* progress = form->findChild<QProgressBar*>("pbProgress");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 10);
    QTimer* timer = form->Timer1();
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_TRUE(timer->isActive());

    // Equal versions: the check runs once the timer fires, then the window closes and the main
    // program is started again.
    Publish("3.8.4.0", MakeZip({{"Tallyhoop", kNewProgram}}));
    QTest::qWait(1500);
    EXPECT_FALSE(server_.Requests().size()) << "checked before two seconds had passed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !started_.empty(); }, 10000));
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Text(*form, "lblInstalledVersion"), "3.8.4.0");
    EXPECT_EQ(Text(*form, "lblLastVersion"), "3.8.4.0");
    EXPECT_EQ(Text(*form, "lblStatus"), "Download update informations.");
    EXPECT_EQ(progress->value(), 2);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].icon, QMessageBox::Information);
    EXPECT_EQ(messages_[0].text,
              QString::fromUtf8("Si è verificato un errore durante l'aggiornamento."));
    EXPECT_EQ(started_, std::vector<fs::path>{dir_ / "Tallyhoop"});
}

TEST_F(UpdaterWindow, InstallsANewerVersionAndCancelClosesAfterAFailure) {
    Publish("3.9.0.0", MakeZip({{"Tallyhoop", kNewProgram}, {"TallyhoopData.xml", kNewData}}));
    {
        auto form = Open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !started_.empty(); }, 10000));
        EXPECT_EQ(form->findChild<QProgressBar*>("pbProgress")->value(), 10);
        EXPECT_EQ(Text(*form, "lblStatus"), "Installazione nuova versione.");
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].icon, QMessageBox::Information);
        EXPECT_EQ(messages_[0].text,
                  QString::fromUtf8("La nuova versione è stata correttamente installata."));
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(ReadText(dir_ / "Tallyhoop"), kNewProgram);
    }

    // A newer release whose download fails leaves the window open with Cancel enabled.
    messages_.clear();
    started_.clear();
    server_.Set("/update/setup.xml", SetupXml("3.10.0.0"));
    server_.Set("/update/setup.zip", TUpdateServer::TRoute{404, ""});
    auto form = Open();
    auto* cancel = form->findChild<QPushButton*>("bbCancel");
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages_.empty(); }, 10000));
    EXPECT_EQ(messages_[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Text(*form, "lblStatus"), "Impossibile download la nuova versione del programma.");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(started_.empty());
}

} // namespace
} // namespace th::test
