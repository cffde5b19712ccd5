// Shared helpers of the window tests: prompts answered by the test, a main window started in a
// folder of its own with a settings file of its own, and files built in that folder.
#pragma once

#include "../engine/engine_fixture.h"
#include "artactions.h"
#include "fileopening.h"
#include "mainwindow.h"
#include "prompts.h"
#include "settingsfile.h"
#include "textdialog.h"
#include "viewsettings.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <unistd.h>

// Answers every prompt from what the test queued, and records what was asked.
// XDG_CACHE_HOME pointed at a folder of the test's own while it lives.
class CacheHome {
public:
    explicit CacheHome(const std::string& Folder)
        : Old(qgetenv("XDG_CACHE_HOME")), WasSet(qEnvironmentVariableIsSet("XDG_CACHE_HOME")) {
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(Folder));
    }
    ~CacheHome() {
        if (WasSet)
            qputenv("XDG_CACHE_HOME", Old);
        else
            qunsetenv("XDG_CACHE_HOME");
    }

private:
    QByteArray Old;
    bool WasSet;
};

class ScriptedPrompts : public TPrompts {
public:
    std::vector<QString> Messages;
    std::vector<QString> Questions;
    std::deque<std::optional<QString>> FileAnswers; // nothing queued: cancelled
    std::deque<bool> YesNoAnswers;
    std::optional<QFont> FontAnswer;
    std::vector<QFont> FontsOffered; // the font each font dialog opened on
    std::vector<FileDialogRequest> FileRequests;

    std::vector<QString> Notes; // the messages that tell of no problem, also in Messages
    void ShowMessage(QWidget*, const QString& Text) override { Messages.push_back(Text); }
    void ShowNote(QWidget*, const QString& Text) override {
        Messages.push_back(Text);
        Notes.push_back(Text);
    }
    bool AskYesNo(QWidget*, const QString& Caption, const QString& Text) override {
        Questions.push_back(Caption + ": " + Text);
        if (YesNoAnswers.empty()) return false;
        const bool Answer = YesNoAnswers.front();
        YesNoAnswers.pop_front();
        return Answer;
    }
    std::optional<QString> OpenFileName(QWidget*, const FileDialogRequest& Request) override {
        return NextFile(Request);
    }
    std::optional<QString> SaveFileName(QWidget*, const FileDialogRequest& Request) override {
        return NextFile(Request);
    }
    std::optional<QFont> ChooseFont(QWidget*, const QFont& Initial) override {
        FontsOffered.push_back(Initial);
        return FontAnswer;
    }

private:
    std::optional<QString> NextFile(const FileDialogRequest& Request) {
        FileRequests.push_back(Request);
        if (FileAnswers.empty()) return std::nullopt;
        auto Answer = FileAnswers.front();
        FileAnswers.pop_front();
        return Answer;
    }
};

class FormTest : public testing::Test {
protected:
    TempFolder Folder;
    ScriptedPrompts* Asked = nullptr;
    std::unique_ptr<MainWindow> Form;
    std::string StartFolder;

    void SetUp() override {
        auto Prompts = std::make_unique<ScriptedPrompts>();
        Asked = Prompts.get();
        SetPrompts(std::move(Prompts));
        char Buffer[4096];
        StartFolder = ::getcwd(Buffer, sizeof Buffer);
        ASSERT_EQ(::chdir(Folder.Path("").c_str()), 0);
        SetSettingsFileLocation(Folder.Path("settings.ini"));
    }
    void TearDown() override {
        Form.reset();
        SetPrompts(nullptr);
        SetSettingsFileLocation("");
        EXPECT_EQ(::chdir(StartFolder.c_str()), 0);
    }

    // The window created and started as the program does, with these command-line arguments.
    MainWindow& Start(std::vector<std::string> Arguments = {}) {
        Form = std::make_unique<MainWindow>(std::move(Arguments));
        Form->start();
        return *Form;
    }

    // The window shown and made the active one, as the desktop does: its shortcuts work then.
    void ShowActive() {
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // The folder the test runs in, as the system reports it.
    std::string Here() const {
        char Buffer[4096];
        return ::getcwd(Buffer, sizeof Buffer);
    }

    static QStringList Rows(const QListWidget* List) {
        QStringList Texts;
        for (int I = 0; I < List->count(); ++I)
            Texts.push_back(List->item(I)->text());
        return Texts;
    }

    // Acts on the dialog once it is open and running modally; then the caller's call returns when
    // the dialog has closed.
    void WhileDialogOpen(std::function<void(TextDialog&)> Act) {
        QTimer::singleShot(0, [Act, &Shown = Dialog()] { Act(Shown); });
    }
    TextDialog& Dialog() const { return *Form->Dialog; }

    // Types the text into the widget key by key, any characters (QTest only types ASCII).
    static void Type(QWidget* Target, const QString& Text) {
        for (const QChar C : Text) {
            QKeyEvent Press(QEvent::KeyPress, 0, Qt::NoModifier, QString(C));
            QApplication::sendEvent(Target, &Press);
            QKeyEvent Release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(C));
            QApplication::sendEvent(Target, &Release);
        }
    }

    static std::string FileText(const std::string& Name) {
        std::ifstream In(Name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }

    static void Choose(QListWidget* List, const QString& Row) {
        const auto Found = List->findItems(Row, Qt::MatchExactly);
        ASSERT_EQ(Found.size(), 1) << Row.toStdString();
        List->setCurrentItem(Found.front());
    }
};
