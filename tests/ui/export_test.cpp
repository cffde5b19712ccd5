// Saving the drawing as PNG, and the start screen.
#include "errorreport.h"
#include "ui_fixture.h"

#include <QScreen>

namespace {

class ExportTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n[main]\npallete=p\n"
                                     "[p]\n00=1,1,1\n07=70,70,70\n08=80,80,80\n15=150,150,150\n");
        Start();
        Form->opening->loadFile(Folder.Write("a.ans", std::string(3000, '\xB1') + "\033[44m!"));
    }
    QImage Saved(const std::string& Name) {
        return QImage(QString::fromStdString(Name)).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ExportTest, SavesTheWholeBitmapAndReplacesWithoutAsking) {
    const std::string Name = Folder.Write("out.png", "old");
    Asked->FileAnswers = {QString::fromStdString(Name),
                          QString::fromStdString(Folder.Path("plain"))};
    Form->artActions->savePng();
    EXPECT_EQ(Saved(Name), Form->AnsiBox->WholeDrawing());
    EXPECT_GT(Form->AnsiBox->WholeDrawing().height(), 600); // taller than the view: saved whole
    EXPECT_TRUE(Asked->Questions.empty());
    EXPECT_EQ(Asked->FileRequests[0].Filters, QStringList{"PNG (*.png)"});
    EXPECT_EQ(Asked->FileRequests[0].Start.toStdString(), Folder.Path("a.ans.png")); // suggested
    Form->artActions->savePng(); // a name without extension gets ".png"
    EXPECT_EQ(Saved(Folder.Path("plain.png")), Form->AnsiBox->WholeDrawing());
}

TEST_F(ExportTest, CancelWritesNothingAndAFailureKeepsTheOldFile) {
    Form->artActions->savePng();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Folder.Path(".png"))));
    Asked->FileAnswers = {QString::fromStdString(Folder.Path("none/out.png"))};
    Guarded([this] { Form->artActions->savePng(); });
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains(QString::fromStdString(Folder.Path("none/out.png"))));
}

TEST_F(ExportTest, StartScreenIsDrawnCentredInThePalettesColours) {
    Form->artActions->showStartScreen();
    const QImage& Bitmap = Form->AnsiBox->WholeDrawing();
    EXPECT_EQ(Bitmap.size(), QSize(80 * 8, 11 * 16));
    // The banner's first cell is column 26 of row 2: the dark shade in entry 15 on entry 0.
    std::set<QRgb> First;
    for (int Y = 16; Y < 32; ++Y)
        for (int X = 25 * 8; X < 26 * 8; ++X)
            First.insert(Bitmap.pixel(X, Y));
    EXPECT_EQ(First, (std::set<QRgb>{qRgb(1, 1, 1), qRgb(150, 150, 150)}));
    EXPECT_EQ(Bitmap.pixel(24 * 8, 16), qRgb(1, 1, 1)); // left of the banner: the erased colour
    // The dots of row 7 are in entry 8.
    bool Dots = false;
    for (int Y = 6 * 16; Y < 7 * 16; ++Y)
        for (int X = 37 * 8; X < 42 * 8; ++X)
            Dots |= Bitmap.pixel(X, Y) == qRgb(80, 80, 80);
    EXPECT_TRUE(Dots);
    const QSize Screen = Form->screen()->geometry().size();
    const int Wide = 640 + Form->browser->width() + 30; // the left pane is counted
    EXPECT_EQ(Form->width(), Screen.width() < Wide ? Screen.width() - 100 : Wide);
    EXPECT_EQ(Form->height(), 600);
    EXPECT_FALSE(Form->artView->drawingSurface()->isHidden());
    EXPECT_EQ(Form->Shown.File, Folder.Path("a.ans")); // the art file stays the one to redraw
}

TEST_F(ExportTest, StartScreenReplacesAPictureOnShowAndIsWhatIsSaved) {
    QImage(30, 30, QImage::Format_RGB32).save(QString::fromStdString(Folder.Path("p.png")));
    Form->opening->loadFile(Folder.Path("p.png"));
    Form->artActions->showStartScreen();
    EXPECT_TRUE(Form->artView->pictureBox()->isHidden());
    EXPECT_FALSE(Form->artView->drawingSurface()->isHidden());
    Asked->FileAnswers = {QString::fromStdString(Folder.Path("start.png"))};
    Form->artActions->savePng();
    EXPECT_EQ(Saved(Folder.Path("start.png")).size(), QSize(640, 176));
}

TEST_F(ExportTest, WithAPictureOnViewNothingHiddenIsSaved) {
    QImage(30, 30, QImage::Format_RGB32).save(QString::fromStdString(Folder.Path("p.png")));
    Form->opening->loadFile(Folder.Path("p.png"));
    Form->artActions->savePng();
    EXPECT_TRUE(Asked->FileRequests.empty());
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("picture"));
}

} // namespace
