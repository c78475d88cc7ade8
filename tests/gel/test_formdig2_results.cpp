// The gel window's results: the grid, standards entered in it, the relative
// mobility panel, and the files, summary and printout of the window, in a
// live session on a drawn gel.
#include "common/globals.h"
#include "common/globals_dataset.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "dataset/data_file_commands.h"
#include "gel/engine/results_files.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "main_window/formmain.h"
#include "gel_click.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/shapes.h"
#include "platform/text_file.h"
#include "support/fixtures.h"
#include "support/recording_device.h"
#include "support/sample_chooser_script.h"
#include "support/scripted_services.h"

#include <QAction>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pq {
namespace {

class GelResults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        gelFile = fixture::SaveFixture(fixture::DrawGelPicture({400, 300}, 4), dir.path(), "gel",
                                       fixture::StoredAs::Grey8Png);
        ASSERT_FALSE(gelFile.isEmpty());
        FV9 = 30, FV10 = 40, FV11 = 648, FV12 = 533, FV9A = 0;
        GCT = 2, GTHRESH1 = 0, MWC = 1, GRS = 0;
        DI = FT = QStringLiteral("G");
        EFLAG = 0;
        NUMFOR = 0;
    }
    void TearDown() override {
        if (Instance<FORMDIG2>::exists()) FORMDIG2::instance().ChooseGelMode = nullptr;
        QLocale::setDefault(QLocale::c());
    }

    // A live gel window in lane mode (sequence lanes when `sequence`); `body`
    // runs in the drawing stage's wait, then the session ends.
    void Session(bool sequence, const std::function<void(FORMDIG2&)>& body) {
        FORMDIG2& w = FORMDIG2::instance();
        w.ChooseGelMode = [sequence] {
            GSM = 1, GSQ = sequence ? 2 : 1, GNEG = 0, GLL = 1, GCT = 2;
            DUMCT4 = 2;
            DHV2 = 0;
        };
        services.fileAnswers.enqueue(gelFile);
        test::ChooseOwnGelImage();
        test::ActWhen([&w] { return w.passDepth() == 1 && KK == 0; },
                      [&w, body] {
                          // The results set here have no boxes on screen for
                          // the selection's blink to reach: its timer is held
                          // by its mode, which the window never sets again.
                          w.Timer2()->SetMode(0);
                          body(w);
                          w._MNUEX_Action();
                      });
        w.Show();
    }

    // Bands 1..n with the given Pixel Totals and Y positions.
    static void Bands(const std::vector<std::pair<float, float>>& bands) {
        DINDEX = int32_t(bands.size()) + 1;
        for (int32_t i = 1; i < DINDEX; ++i) {
            SEGNAME(i) = QStringLiteral("1") + QChar(0x00B7) + QString::number(i);
            SEGTOTA(i) = bands[size_t(i - 1)].first;
            SEGCENT(i) = bands[size_t(i - 1)].second;
            SEGCONC(i) = SEGMW(i) = SEGRM(i) = 0.0f;
            SEGCONCI(i) = SEGMWI(i) = 0;
        }
    }

    // Two lane boxes over the gel's first two lanes, on the window.
    static void TwoBoxes(FORMDIG2& w) {
        GBOXL(1) = 20, GBOXR(1) = 60, GBOXT(1) = 10, GBOXB(1) = 280;
        GBOXL(2) = 120, GBOXR(2) = 160, GBOXT(2) = 10, GBOXB(2) = 280;
        DINDEX = 3;
        for (int i = 1; i <= 2; ++i) w.AddBoxControls(i);
    }

    // A double-click on a results cell that answers `answer` in the input box.
    void Edit(FORMDIG2& w, int row, int column, const QString& answer) {
        services.inputAnswers.enqueue(answer);
        w.ROWV = row + 1;
        w.COLUMNV = column;
        w.Grid2_DoubleClick();
    }

    QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    test::ScriptedServices services;
    QTemporaryDir dir;
    QString gelFile;
};

// Its speed: BM_GelResultsGrid.
TEST_F(GelResults, AThousandBandsFillTheGrid) {
    Session(false, [&](FORMDIG2& w) {
        std::vector<std::pair<float, float>> bands;
        for (int i = 1; i <= 1000; ++i) bands.push_back({float(i) * 1.5f, float(i % 280)});
        Bands(bands);
        SEGCONC(7) = 12.5f, SEGCONCI(7) = 1;
        w.FillResultsGrid();
        ListBox* g = w.Grid2();
        ASSERT_EQ(g->ListCount(), 1001);
        EXPECT_EQ(g->Heading(8), QStringLiteral("Segment Size %"));
        EXPECT_EQ(g->Cell(6, 0), QStringLiteral("1") + QChar(0x00B7) + QStringLiteral("7"));
        EXPECT_EQ(g->Cell(6, 2), QStringLiteral("12.5*"));
        EXPECT_EQ(g->Cell(1, 1), QStringLiteral("3"));
        for (int c = 0; c < 11; ++c) EXPECT_TRUE(g->Cell(1000, c).isEmpty()) << c;
    });
}

TEST_F(GelResults, StandardsEnteredInTheGridFitTheCurvesAndRefuseLinesWithoutValues) {
    Session(false, [&](FORMDIG2& w) {
        Bands({{100, 40}, {200, 50}, {300, 60}, {400, 60}});
        w.FillResultsGrid();
        Edit(w, 0, 2, QStringLiteral("1"));
        Edit(w, 2, 2, QStringLiteral("3"));
        EXPECT_FLOAT_EQ(SEGCONC(2), 2.0f);
        EXPECT_EQ(w.Grid2()->Cell(1, 2), QStringLiteral("2"));
        EXPECT_EQ(w.Grid2()->Cell(3, 2), QStringLiteral("4"));
        EXPECT_EQ(w.Grid2()->Cell(2, 2), QStringLiteral("3*"));
        // Zero erases a point: one standard is left, no curve.
        Edit(w, 2, 2, QStringLiteral("0"));
        EXPECT_EQ(SEGCONCI(3), 0);
        EXPECT_EQ(w.Grid2()->Cell(1, 2), QStringLiteral("0"));
        EXPECT_EQ(w.SEGCONCM, 0.0f);

        // Two molecular weights at one Y position: no line, a message, zeros.
        services.messages.clear();
        Edit(w, 2, 5, QStringLiteral("1000"));
        Edit(w, 3, 5, QStringLiteral("500"));
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].title, QStringLiteral("Molecular Weight Standard Curve"));
        EXPECT_EQ(w.Grid2()->Cell(0, 5), QStringLiteral("0"));
        EXPECT_EQ(w.SEGMWM, 0.0f);
        // A different position gives the log model's values, rounded to cents.
        Edit(w, 3, 5, QStringLiteral("0"));
        Edit(w, 1, 5, QStringLiteral("100"));
        // ln MW falls by ln 10 every 10 rows: 1000 at row 60, 100 at 50, 10 at 40.
        EXPECT_FLOAT_EQ(SEGMW(1), 10.0f);
        EXPECT_EQ(w.Grid2()->Cell(0, 5), QStringLiteral("10"));

        // Labels keep no tabs or line ends.
        Edit(w, 0, 0, QStringLiteral("a\tb\rc"));
        EXPECT_EQ(SEGNAME(1), QStringLiteral("a b c"));
    });
}

TEST_F(GelResults, RelativeMobilityPanelSetsTheReferencesAndAWindowCloseEndsItsWait) {
    Session(false, [&](FORMDIG2& w) {
        Bands({{1, 100}, {1, 150}, {1, 300}});
        w.FillResultsGrid();
        auto field = [&](const char* name) { return w.controlAs<TextField>(QString::fromLatin1(name)); };
        test::ActLater(20, [&] {
            field("PANRMT1")->setText(QStringLiteral("100"));
            field("PANRMT2")->setText(QStringLiteral("100"));
            w.controlAs<PushButton>(QStringLiteral("PANRMC1"))->click();  // equal: refused, panel stays
            field("PANRMT2")->setText(QStringLiteral("300"));
            w.controlAs<PushButton>(QStringLiteral("PANRMC1"))->click();
        });
        w.GRELMOB();
        EXPECT_EQ(services.messages.last().text,
                  QStringLiteral("The Start Y Position and the Tracking Dye Y Position Values Cannot be the Same "
                                 "Value..."));
        EXPECT_EQ(w.RMV1, 100);
        EXPECT_EQ(w.RMV2, 300);
        EXPECT_EQ(w.Grid2()->Cell(1, 4), QStringLiteral("0.25"));
        EXPECT_EQ(w.Grid2()->Cell(2, 4), QStringLiteral("1"));
        EXPECT_FALSE(w.control(QStringLiteral("PANRM"))->isVisible());

        // A close request while the panel waits ends the wait; the window stays
        // until the session's own leave sequence.
        test::ActLater(20, [&] { w.close(); });
        w.GRELMOB();
        EXPECT_EQ(EFLAG, 1);
        EXPECT_FALSE(w.isClosed());
        EXPECT_FALSE(w.control(QStringLiteral("PANRM"))->isVisible());
    });
}

TEST_F(GelResults, SequenceReadingFillsTheGridAndAsksBeforeLeavingWithConflicts) {
    Session(true, [&](FORMDIG2& w) {
        // 24 bands, letters by lane, two of them at one row.
        std::vector<std::pair<float, float>> rows;
        for (int i = 1; i <= 24; ++i) rows.push_back({1, float(10 * i)});
        rows[5].second = rows[4].second;
        Bands(rows);
        const char letters[] = "ACGT";
        for (int i = 1; i <= 24; ++i)
            SEGNAME(i) = QString(QLatin1Char(letters[(i - 1) % 4])) + QChar(0x00B7) + QString::number((i + 3) / 4);
        w.FillResultsGrid();
        w.GSEQDRAW();
        EXPECT_EQ(SEQLAB(10), QStringLiteral("ACGTacGTACGTACGTACGTACGT"));
        EXPECT_EQ(w.Grid2()->Heading(11), QStringLiteral("Sequence"));
        EXPECT_EQ(w.Grid2()->Cell(0, 11), QStringLiteral("ACGTacGTACGTACGTACGTACG..."));
        EXPECT_EQ(CC, QStringLiteral("A·2 / C·2") + QChar(13));

        services.messageAnswers.enqueue(MsgNo);
        KK = 1, EFLAG = 1;
        w.GSEQCON();
        EXPECT_EQ(services.messages.last().title, QStringLiteral("Sequence Conflict"));
        EXPECT_EQ(KK, 0.0f);
        EXPECT_EQ(EFLAG, 0);

        // The heading help of the relative mobility column asks; Cancel does nothing more.
        services.messageAnswers.enqueue(MsgCancel);
        EXPECT_TRUE(w.Grid2_HeaderPressed(4));
        EXPECT_EQ(services.messages.last().code, 65);
        EXPECT_TRUE(services.messages.last().text.endsWith(
            QStringLiteral("Would you like to define the start Y Position and tracking dye Y Position for the Relative "
                           "Mobility now?")));
        EXPECT_FALSE(w.control(QStringLiteral("PANRM"))->isVisible());
    });
}

TEST_F(GelResults, ResultsTableIsTheMainWindowsTableAndTheFormatFollowsTheNumberFormat) {
    Session(false, [&](FORMDIG2& w) {
        Bands({{152, 40}, {12, 50}});
        SEGNAME(2) = QStringLiteral("b,2");
        SEGCONC(1) = 12.5f, SEGCONCI(1) = 1;
        SEQLAB(10) = QStringLiteral("ACGT");
        SPV1 = SPV2 = SPV3 = SPV11 = 1;
        w.ChooseGelColumns = [] { return true; };
        FORMMAIN& main = FORMMAIN::instance();
        for (int32_t format : {1, 2}) {
            const QString mine = dir.filePath(QStringLiteral("gel%1.txt").arg(format));
            const QString theirs = dir.filePath(QStringLiteral("main%1.txt").arg(format));
            FTF = format;
            services.fileAnswers.enqueue(mine);
            FT = QStringLiteral("SP");
            w.ZAVFILE();
            FTF = format;
            DTYPE = QStringLiteral("GEL2D");
            ffile = theirs;
            ZAVFILESAVE(main.dataLink());
            EXPECT_EQ(Bytes(mine), Bytes(theirs)) << format;
        }
        EXPECT_EQ(Bytes(dir.filePath("gel2.txt")),
                  QByteArray("Sequence: ACGT\nSegment,Pixel Total,Concentration,Y Position\n"
                             "1\xC2\xB7"
                             "1,152,12.5*,40,\n\"b,2\",12,0,50,\n"));

        // The comma format under the decimal comma turns to tabs, with the
        // main window's message; format 0 writes tab text.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        NUMFOR = 1;
        FTF = 2;
        services.messages.clear();
        services.fileAnswers.enqueue(dir.filePath("comma.txt"));
        FT = QStringLiteral("SP");
        w.ZAVFILE();
        EXPECT_EQ(FTF, 1);
        ASSERT_FALSE(services.messages.isEmpty());
        EXPECT_EQ(services.messages[0].title, QStringLiteral("Save Data Format"));
        EXPECT_TRUE(Bytes(dir.filePath("comma.txt")).contains("12,5*\t40\t"));
        NUMFOR = 0;
        QLocale::setDefault(QLocale::c());
        FTF = 0;
        services.fileAnswers.enqueue(dir.filePath("zero.txt"));
        FT = QStringLiteral("SP");
        w.ZAVFILE();
        EXPECT_TRUE(Bytes(dir.filePath("zero.txt")).contains("152\t12.5*\t40\t"));
        FT.clear();
    });
}

TEST_F(GelResults, PositionsRoundTripAndARefusedFileKeepsTheBoxes) {
    Session(true, [&](FORMDIG2& w) {
        const int edges[3][4] = {{20, 60, 10, 280}, {120, 160, 10, 280}, {220, 260, 10, 280}};
        for (int i = 1; i <= 3; ++i) {
            GBOXL(i) = edges[i - 1][0], GBOXR(i) = edges[i - 1][1], GBOXT(i) = edges[i - 1][2],
            GBOXB(i) = edges[i - 1][3];
            GBOXV1(i) = GBOXV2(i) = 0;
        }
        SEQLAB(1) = QStringLiteral("G"), SEQLAB(2) = QStringLiteral("A"), SEQLAB(3) = QStringLiteral("T");
        DINDEX = 4;
        for (int i = 1; i <= 3; ++i) w.AddBoxControls(i);
        const QString file = dir.filePath("pos.txt");
        services.fileAnswers.enqueue(file);
        w.ZMNUSAVES_Click();
        const TextRead saved = ReadTextLines(file);
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ(saved.lines.mid(0, 5), (QStringList{"SEGMENT INFO", "4", "G", "20", "60"}));

        // Refusals: the boxes stay as they were.
        const QString crossed = dir.filePath("crossed.txt");
        QStringList bad = saved.lines;
        bad[3] = QStringLiteral("90");  // left beyond right
        ASSERT_TRUE(WriteTextLines(crossed, bad));
        services.fileAnswers.enqueue(crossed);
        services.messages.clear();
        w.ZMNULOADS_Click();
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].title, QStringLiteral("ERROR (FORMDIG2.ZAVFILELS"));
        EXPECT_EQ(services.messages[0].text, "PLOTQUARRY Load Error..." + kCr2 + "ERROR (FORMDIG2.ZAVFILELS)" + kCr +
                                                 "Line 5 of the file holds \"60\".");
        EXPECT_EQ(DINDEX, 4);
        EXPECT_NE(w.Shape2(3), nullptr);
        EXPECT_EQ(GBOXL(1), 20);
        // A line of a megabyte is quoted by its first 60 characters.
        bad = saved.lines;
        bad[3] = QString(1 << 20, u'9');
        ASSERT_TRUE(WriteTextLines(crossed, bad));
        services.fileAnswers.enqueue(crossed);
        services.messages.clear();
        w.ZMNULOADS_Click();
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, "PLOTQUARRY Load Error..." + kCr2 + "ERROR (FORMDIG2.ZAVFILELS)" + kCr +
                                                 "Line 4 of the file holds \"" + QString(60, u'9') + QChar(0x2026) +
                                                 "\".");
        EXPECT_EQ(DINDEX, 4);

        // A good file replaces them, with the letters from its label lines.
        SEQLAB(1) = SEQLAB(2) = SEQLAB(3) = QString();
        GBOXL(1) = 0;
        services.fileAnswers.enqueue(file);
        w.ZMNULOADS_Click();
        EXPECT_EQ(DINDEX, 4);
        EXPECT_EQ(GBOXL(1), 20);
        EXPECT_EQ(GBOXR(3), 260);
        EXPECT_EQ(SEQLAB(2), QStringLiteral("A"));
        ASSERT_NE(w.SLABEL2(2), nullptr);
        EXPECT_EQ(w.SLABEL2(2)->Caption(), QStringLiteral("A"));
    });
}

// Sequence lanes are four: a positions file of more lanes (as a plain lane
// session saves 6 or 12) is refused naming the bound, through the Load Pos
// tool; the lanes drawn, their letters and the session stay, and a file of
// four lanes is still taken.
TEST_F(GelResults, SequenceLanesRefuseAPositionsFileOfMoreThanFour) {
    Session(true, [&](FORMDIG2& w) {
        GBOXL(1) = 20, GBOXR(1) = 60, GBOXT(1) = 10, GBOXB(1) = 280;
        GBOXL(2) = 120, GBOXR(2) = 160, GBOXT(2) = 10, GBOXB(2) = 280;
        GBOXV1(1) = GBOXV2(1) = GBOXV1(2) = GBOXV2(2) = 0;
        SEQLAB(1) = QStringLiteral("G"), SEQLAB(2) = QStringLiteral("A");
        DINDEX = 3;
        for (int i = 1; i <= 2; ++i) w.AddBoxControls(i);
        const auto lanesFile = [&](int lanes) {
            std::vector<PositionsBox> boxes;
            for (int i = 1; i <= lanes; ++i) boxes.push_back({QString::number(i), 5 + 30 * (i - 1), 25 + 30 * (i - 1), 10, 280, 0, 0});
            const QString file = dir.filePath(QStringLiteral("lanes%1.txt").arg(lanes));
            EXPECT_TRUE(WriteTextLines(file, PositionsFileLines(boxes)));
            return file;
        };
        for (const int lanes : {12, 6}) {
            SCOPED_TRACE(lanes);
            services.messages.clear();
            services.fileAnswers.enqueue(lanesFile(lanes));
            test::ClickOnControl(w, w.control(QStringLiteral("GTool1C4")));
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].title, QStringLiteral("Sequence Lane Limit"));
            EXPECT_EQ(services.messages[0].text,
                      QStringLiteral("This Positions File holds %1 Lanes: the Maximum Number of Sequence Lanes is 4 "
                                     "(A-C-G-T)...")
                              .arg(lanes) +
                          kCr2 + QStringLiteral("The File was not Loaded; the Lanes Drawn are Kept."));
            EXPECT_EQ(DINDEX, 3);
            EXPECT_EQ(GBOXL(2), 120);
            EXPECT_EQ(w.Shape2(3), nullptr);
            ASSERT_NE(w.SLABEL2(2), nullptr);
            EXPECT_EQ(w.SLABEL2(2)->Caption(), QStringLiteral("A"));
            EXPECT_EQ(GCOUNT, 0);
            EXPECT_FALSE(w.isClosed());
        }
        services.messages.clear();
        services.fileAnswers.enqueue(lanesFile(4));
        test::ClickOnControl(w, w.control(QStringLiteral("GTool1C4")));
        EXPECT_TRUE(services.messages.isEmpty());
        EXPECT_EQ(DINDEX, 5);
        EXPECT_EQ(GBOXL(4), 95);
        EXPECT_EQ(SEQLAB(4), QStringLiteral("4"));
    });
}

TEST_F(GelResults, ProfileFileAndCalibrationFile) {
    Session(false, [&](FORMDIG2& w) {
        w.Timer2()->setEnabled(false);  // lane 1 has no box on the window to blink
        w.NLANE = {0, 3};
        w.XLANE = {{}, {0, 1, 2, 3}};
        w.YLANE = {{}, {0, 10.5f, 20, 30}};
        BINDEX = 1;
        FTF = 2;
        const QString profile = dir.filePath("profile.txt");
        services.fileAnswers.enqueue(profile);
        w.GSAVEXY();
        EXPECT_EQ(Bytes(profile), QByteArray("1,10.5\n2,20\n3,30\n"));
        EXPECT_TRUE(FT.isEmpty());

        LSQA = 1.5f, LSQB = 2, LSQC = -0.125f;
        const QString cal = dir.filePath("cal.txt");
        services.fileAnswers.enqueue(cal);
        w._MNUSAVEC_Action();
        EXPECT_EQ(Bytes(cal), QByteArray("INTENSITY INFO\n1.5\n2\n-0.125\n"));
        FT = QStringLiteral("LL");
        services.fileAnswers.enqueue(cal);
        w.ZAVFILE();
        EXPECT_EQ(LSQC, -0.125f);
        // Cancel of the calibration load falls back to no calibration.
        GCA = 7;
        services.fileAnswers.enqueue(QString());
        w.ZAVFILE();
        EXPECT_EQ(GCA, 1);
        EXPECT_EQ(LSQA, 0.0f);
        FT.clear();
    });
}

TEST_F(GelResults, SettingsSummaryAndPrintout) {
    Session(false, [&](FORMDIG2& w) {
        w._MNUINFO_Action();
        ASSERT_FALSE(services.messages.isEmpty());
        EXPECT_EQ(services.messages.last().title, QStringLiteral("Current Settings and Image Info"));
        const QStringList lines = w.MM.split(QChar(13));
        EXPECT_EQ(lines.at(1), QStringLiteral("Gel Analysis Mode: Lane Analysis (Positive)"));
        EXPECT_TRUE(lines.contains(QStringLiteral("Colors: 256 Grayscale Image"))) << w.MM.toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("Dimensions: 400 x 300")));

        // Two boxes, labels inside; the page is twice the image area.
        TwoBoxes(w);
        PGLP = 0;
        RecordingDevice device(QPageSize::Letter, 100, QPageLayout::Landscape);
        services.printer = [&](const PrintRequest&) { return MakeRecordingPrintJob(device); };
        services.messageAnswers.enqueue(MsgOk);
        w.ZMNUPRINT_Click();
        const float sx = float(1100.0 / SSX), sy = float(850.0 / SSY);
        const QList<RecordedCall> rects = device.callsOf(RecordedCall::Rect);
        // An outline is drawn as its four one-pixel sides; box 2's first side
        // starts at its top-left corner.
        ASSERT_EQ(rects.size(), 8);
        const double fx = double(SSX) / iWidth, fy = double(SSY) / iDepth;
        const float a1 = float(std::lround(fx * 120.5)), b1 = float(std::lround(fy * 10.5));
        EXPECT_NEAR(rects[4].rect.left(), int(sx * a1), 1.0);
        EXPECT_NEAR(rects[4].rect.top(), int(sy * b1), 1.0);
        const QList<RecordedCall> texts = device.callsOf(RecordedCall::Text);
        ASSERT_EQ(texts.size(), 2);
        EXPECT_EQ(texts[1].text, QStringLiteral("2"));
        // The label is set bold at 10 points (100/72 device pixels each),
        // 1 point right of the box's left edge and its baseline 11 points
        // below the box's top.
        const double pt = 100.0 / 72;
        EXPECT_NEAR(texts[1].position.x(), int(sx * a1 + pt), 1.0);
        EXPECT_NEAR(texts[1].position.y(), int(sy * b1 + 11 * pt), 1.0);
        EXPECT_EQ(texts[1].fontPixelSize, std::lround(10 * pt));
        EXPECT_GT(rects[4].rect.height() * rects[4].rect.width(), 0);
        EXPECT_NEAR(std::min(rects[4].rect.width(), rects[4].rect.height()), std::lround(sy), 1.0);  // one window pixel
        EXPECT_EQ(device.callsOf(RecordedCall::Image).size(), 1);
    });
}

// Labels to the left of their boxes end 1 point before their box's left
// edge on the page, measured as printed, whatever the window's size, as
// they end at the box on the screen.
TEST_F(GelResults, LeftLabelsEndBeforeTheirBoxesOnThePage) {
    Session(false, [&](FORMDIG2& w) {
        TwoBoxes(w);
        PGLP = 1;
        for (const QSize window : {QSize(593, 452), QSize(648, 533), QSize(1500, 1100)}) {
            SCOPED_TRACE(testing::Message() << window.width() << " x " << window.height());
            w.SetSize(window.width(), window.height());
            w.REDRAW();
            for (int i = 1; i <= 2; ++i) {
                w.SLABEL2(i)->SetCaption(QString::number(i) + QChar(0x00B7) + QStringLiteral("1"));
                w.GDRAWLABEL1(i);
            }
            RecordingDevice device(QPageSize::Letter, 100, QPageLayout::Landscape);
            services.printer = [&](const PrintRequest&) { return MakeRecordingPrintJob(device); };
            services.messageAnswers.enqueue(MsgOk);
            w.ZMNUPRINT_Click();
            const QList<RecordedCall> texts = device.callsOf(RecordedCall::Text);
            ASSERT_EQ(texts.size(), 2);
            const double pt = 100.0 / 72, sx = 1100.0 / SSX, fx = double(SSX) / iWidth;
            for (int i = 1; i <= 2; ++i) {
                const RecordedCall& t = texts[i - 1];
                EXPECT_EQ(t.text, w.SLABEL2(i)->Caption());
                QFont font(t.fontFamily);
                font.setPixelSize(t.fontPixelSize);
                font.setBold(true);
                const double end = t.position.x() + QFontMetricsF(font).horizontalAdvance(t.text);
                const double boxLeft = sx * std::lround(fx * (GBOXL(i) + 0.5));
                EXPECT_NEAR(end, boxLeft - pt, 1.0) << "label " << i;
                EXPECT_LT(end, boxLeft) << "label " << i;
            }
        }
    });
}

// The gel window sized as the window manager does for a drag of its frame;
// returns once its image area is laid out again.
void SizeGelWindow(FORMDIG2& w, QSize size) {
    w.resize(size);
    ASSERT_TRUE(test::WaitFor([&] { return w.Width() == size.width() && SSX == w.Width() - DWIDTH; }));
}

// Options, Print Screen Image, as the menu bar holds it, and OK to the
// question; returns once the page is drawn.
void PrintScreenImageFromTheMenu(FORMDIG2& w, test::ScriptedServices& services) {
    std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
        for (QAction* a : actions) {
            if (a->text().section('\t', 0, 0) == QLatin1String("&Print Screen Image")) return a;
            if (a->menu() != nullptr)
                if (QAction* found = find(a->menu()->actions())) return found;
        }
        return nullptr;
    };
    QAction* item = find(w.menuBarWidget()->actions());
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    const qsizetype asked = services.messages.size();
    services.messageAnswers.enqueue(MsgOk);
    item->trigger();
    ASSERT_TRUE(test::WaitFor([&] { return services.messages.size() == asked + 1; }));
}

// The boxes' outlines print one point wide, across and down, from small
// windows and from large ones: the pen keeps its width on the page, rather
// than a window pixel's scaled width, and the outlines keep their places.
TEST_F(GelResults, BoxOutlinesPrintOnePointWideFromEveryWindowSize) {
    Session(false, [&](FORMDIG2& w) {
        TwoBoxes(w);
        PGLP = 0;
        RecordingDevice device(QPageSize::A4, 1200, QPageLayout::Landscape);
        services.printer = [&](const PrintRequest&) { return MakeRecordingPrintJob(device); };
        const double pt = 1200.0 / 72;
        for (const QSize window : {QSize(700, 520), QSize(648, 533), QSize(1024, 768), QSize(1380, 940),
                                   QSize(1600, 1181)}) {
            SCOPED_TRACE(testing::Message() << window.width() << " x " << window.height());
            SizeGelWindow(w, window);
            device.clear();
            PrintScreenImageFromTheMenu(w, services);
            const QList<RecordedCall> rects = device.callsOf(RecordedCall::Rect);
            ASSERT_EQ(rects.size(), 8);  // two outlines of four sides
            const float sx = float(double(device.pageSize().width()) / SSX);
            const float sy = float(double(device.pageSize().height()) / SSY);
            for (int box = 0; box < 2; ++box) {
                const QRectF top = rects[4 * box].rect, bottom = rects[4 * box + 1].rect;
                const QRectF left = rects[4 * box + 2].rect, right = rects[4 * box + 3].rect;
                for (const QRectF& side : {top, bottom}) EXPECT_NEAR(side.height(), pt, 1e-6) << "box " << box + 1;
                for (const QRectF& side : {left, right}) EXPECT_NEAR(side.width(), pt, 1e-6) << "box " << box + 1;
                // The outline stays where the box stands on the window, scaled.
                const int i = box + 1;
                const double fx = double(SSX) / iWidth, fy = double(SSY) / iDepth;
                EXPECT_EQ(top.left(), int(sx * float(std::lround(fx * (GBOXL(i) + 0.5)))));
                EXPECT_EQ(top.top(), int(sy * float(std::lround(fy * (GBOXT(i) + 0.5)))));
                EXPECT_EQ(top.width(), int(sx * float(std::lround(fx * (GBOXR(i) - GBOXL(i) + 0.5)))));
                EXPECT_EQ(left.height(), int(sy * float(std::lround(fy * (GBOXB(i) - GBOXT(i) + 0.5)))));
                EXPECT_EQ(right.right(), top.right());
                EXPECT_EQ(bottom.bottom(), left.bottom());
            }
        }
    });
}

// The same on PDF files rendered at 300 dpi from a 700 x 520 and a 1380 x
// 940 window: across box 1's left side and down its top the box colour is
// equally wide on both pages, a point (300/72 rendered pixels).
TEST_F(GelResults, BoxOutlinesAreEquallyWideOnRenderedPdfsFromTwoWindowSizes) {
    Session(false, [&](FORMDIG2& w) {
        TwoBoxes(w);
        PGLP = 0;
        services.printer = nullptr;
        QList<int> widths;
        for (const QSize window : {QSize(700, 520), QSize(1380, 940)}) {
            SCOPED_TRACE(testing::Message() << window.width() << " x " << window.height());
            SizeGelWindow(w, window);
            const QString path = dir.filePath(QStringLiteral("gel%1.pdf").arg(window.width()));
            services.fileAnswers.enqueue(path);
            PrintScreenImageFromTheMenu(w, services);
            const QImage page = RenderPdfPage(path, 300);
            if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
            const QSize pageSize = PdfPrintPageSize(true);
            const float sx = float(double(pageSize.width()) / SSX), sy = float(double(pageSize.height()) / SSY);
            const double fx = double(SSX) / iWidth, fy = double(SSY) / iDepth;
            const float a1 = float(std::lround(fx * (GBOXL(1) + 0.5)));
            const float b1 = float(std::lround(fy * (GBOXT(1) + 0.5)));
            const float a2 = float(std::lround(fx * (GBOXR(1) - GBOXL(1) + 0.5)));
            const float b2 = float(std::lround(fy * (GBOXB(1) - GBOXT(1) + 0.5)));
            const QPoint leftSide = RenderedPdfPoint(QPointF(sx * a1, sy * (b1 + b2 / 2)), true, 300).toPoint();
            const QPoint topSide = RenderedPdfPoint(QPointF(sx * (a1 + a2 / 2), sy * b1), true, 300).toPoint();
            // A row across the left side and a column down the top, each from
            // 3 points outside the box to 3 points in.
            const QRgb ink = QRgb(w.SCOL | 0xFF000000u);
            widths.append(PixelsLike(page, QRect(leftSide.x() - 12, leftSide.y(), 25, 1), ink, 40));
            widths.append(PixelsLike(page, QRect(topSide.x(), topSide.y() - 12, 1, 25), ink, 40));
        }
        ASSERT_EQ(widths.size(), 4);
        for (const int width : widths) {
            EXPECT_GE(width, 3);
            EXPECT_LE(width, 5);
        }
        EXPECT_EQ(widths[0], widths[2]);  // across, from both windows
        EXPECT_EQ(widths[1], widths[3]);  // down
    });
}

// The gel page printed by Print Screen Image, rendered: the gel shows as
// the image holds it and box 2's label can be read.
void CompareRenderedGelPage(const FORMDIG2& w, const QImage& page) {
    const QSize pageSize = PdfPrintPageSize(true);
    const float sx = float(double(pageSize.width()) / SSX), sy = float(double(pageSize.height()) / SSY);
    const QImage gel = fixture::DrawGelPicture({400, 300}, 4);
    ASSERT_EQ(QSize(iWidth, iDepth), gel.size());
    // Image pixels of lanes 3 and 4 (no box there), the band rows and
    // the ground between them: where the gel is even around the pixel,
    // the page shows its grey.
    int compared = 0, dark = 0;
    for (int y = 3; y < 297; y += 2) {
        for (const int x : {250, 350}) {
            int lo = 255, hi = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    lo = std::min(lo, qRed(gel.pixel(x + dx, y + dy)));
                    hi = std::max(hi, qRed(gel.pixel(x + dx, y + dy)));
                }
            if (hi - lo > 8) continue;
            const QPointF device((x + 0.5) * sx * SSX / iWidth, (y + 0.5) * sy * SSY / iDepth);
            const QPoint at = RenderedPdfPoint(device, true).toPoint();
            const int grey = qRed(gel.pixel(x, y));
            EXPECT_EQ(PixelsLike(page, QRect(at, QSize(1, 1)), qRgb(grey, grey, grey), 24), 1)
                << x << "," << y << " holds " << grey << ", the page shows " << qRed(page.pixel(at));
            ++compared;
            if (grey < 150) ++dark;
        }
    }
    EXPECT_GT(compared, 100);
    EXPECT_GT(dark, 0);  // band rows among them
    // Box 2's label "2" inside its top-left corner, in the box colour: at 10
    // points, its baseline 11 points below the box's top (150 dpi: 150/72
    // rendered pixels to the point).
    const double fx = double(SSX) / iWidth, fy = double(SSY) / iDepth;
    const float a1 = float(std::lround(fx * 120.5)), b1 = float(std::lround(fy * 10.5));
    const QPointF corner = RenderedPdfPoint(QPointF(sx * a1, sy * b1), true);
    const double pt = 150.0 / 72;
    const QPoint from = (corner + QPointF(2, 3) * pt).toPoint();
    const QPoint to = (corner + QPointF(8, 11) * pt).toPoint();
    const QRgb ink = QRgb(w.SCOL | 0xFF000000u);
    EXPECT_GT(PixelsLike(page, QRect(from, to), ink), 20);
}

// Print Screen Image into a PDF file (no printer installed), rendered at
// 150 dpi: the gel shows as the image holds it, the boxes' labels can be
// read, and a full disk keeps the old file and says the print failed.
TEST_F(GelResults, PrintScreenImageOnARenderedPdf) {
    Session(false, [&](FORMDIG2& w) {
        TwoBoxes(w);
        PGLP = 0;
        services.printer = nullptr;
        const QString path = dir.filePath(QStringLiteral("gel.pdf"));
        services.messageAnswers.enqueue(MsgOk);
        services.fileAnswers.enqueue(path);
        const qsizetype asked = services.messages.size();
        w.ZMNUPRINT_Click();
        ASSERT_EQ(services.messages.size(), asked + 1);  // the question only
        const QImage page = RenderPdfPage(path);
        if (!page.isNull()) CompareRenderedGelPage(w, page);  // where pdftoppm is installed
        // A full disk: the old file stays, no temporary file, the print error.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray old = file.readAll();
        file.close();
        services.messageAnswers.enqueue(MsgOk);
        services.fileAnswers.enqueue(path);
        {
            const test::FullDisk full;
            w.ZMNUPRINT_Click();
        }
        ASSERT_EQ(services.messages.size(), asked + 3);
        EXPECT_EQ(services.messages.last().text, QStringLiteral("PLOTQUARRY Printing Error"));
        EXPECT_EQ(services.messages.last().title, QStringLiteral("Printing Error"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        EXPECT_TRUE(test::SaveTemporaries(dir.path()).isEmpty());
    });
}

TEST_F(GelResults, AFullDiskKeepsEveryGelFileWhole) {
    Session(false, [&](FORMDIG2& w) {
        // The lanes here are numbers without boxes on the window: the current
        // box's blink, which a slow save would let tick, has none to show.
        w.Timer2()->setEnabled(false);
        Bands({{152, 40}, {12, 50}});
        // The boxes on screen too: the current box's blink, which may run
        // while a save waits, finds its edges.
        GBOXL(1) = 20, GBOXR(1) = 60, GBOXT(1) = 10, GBOXB(1) = 280;
        GBOXL(2) = 120, GBOXR(2) = 160, GBOXT(2) = 10, GBOXB(2) = 280;
        for (int i = 1; i < DINDEX; ++i) w.AddBoxControls(i);
        SPV1 = SPV2 = 1;
        w.ChooseGelColumns = [] { return true; };
        w.NLANE = {0, 3};
        w.XLANE = {{}, {0, 1, 2, 3}};
        w.YLANE = {{}, {0, 10.5f, 20, 30}};
        BINDEX = 1;
        const auto saveAs = [&](const char* code) {
            return [&w, code] {
                FT = QLatin1String(code);
                w.ZAVFILE();
                FT.clear();
            };
        };
        const struct {
            const char* what;
            std::function<void()> save;
            QString text, title;
        } cases[] = {
            {"results table", saveAs("SP"), "PLOTQUARRY Save Error!", "ERROR (FORMDIG2.ZAVFILESAVE)"},
            {"positions", saveAs("SS"), "PLOTQUARRY Save Error...\r\rERROR (FORMDIG2.ZAVFILESS)",
             "ERROR (FORMDIG2.ZAVFILESS"},
            {"calibration", saveAs("SL"), "PLOTQUARRY Save Error...\r\rERROR (FORMDIG2.ZAVFILESL)",
             "ERROR (FORMDIG2.ZAVFILESL"},
            {"profile", [&w] { w.GSAVEXY(); }, "PLOTQUARRY Save Error...\r\rERROR (FORMDIG2.ZAVFILESGX)",
             "ERROR (FORMDIG2.ZAVFILESGX"},
        };
        const QString file = dir.filePath("old.txt");
        for (const WriteFault fault : {WriteFault::Write, WriteFault::Flush}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << c.what << " " << int(fault));
                ASSERT_TRUE(WriteTextLines(file, {"old"}));
                FTF = 1;
                PEXIT = QStringLiteral("Y");
                services.messages.clear();
                services.fileAnswers.enqueue(file);
                {
                    const test::FullDisk full(fault);
                    c.save();
                }
                ASSERT_EQ(services.messages.size(), 1) << services.messages.last().text.toStdString();
                EXPECT_EQ(services.messages[0].text, c.text);
                EXPECT_EQ(services.messages[0].title, c.title);
                EXPECT_EQ(Bytes(file), QByteArray("old\n"));
                EXPECT_TRUE(test::SaveTemporaries(dir.path()).isEmpty());
                EXPECT_EQ(PEXIT, QStringLiteral("Y"));
            }
        }
    });
}

}  // namespace
}  // namespace pq
