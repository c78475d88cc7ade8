// Whole passes of a gel session, box drawing onward, on an image shown at
// twice its size: the background and calibration regions drawn before the
// boxes, the caution for uncorrected boxes of varying size, position lines of
// segments and dot blots, sequence letters in order across the gel, the
// boxes offered back on the same image, the self-running show loop and the
// way back to drawing out of the results.
#include "gel_pointer_fixture.h"

#include "gel/formdig2_menu.h"
#include "platform/menus.h"
#include "platform/shapes.h"

#include "gel/engine/results_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <stdexcept>

namespace pq {
namespace {

// A positive grey gel 240 x 160: the left half grey 230 (measured 25), the
// right half grey 155 (measured 100); two dark rows 40..49 across both.
QImage TwoToneGel() {
    QImage image(240, 160, QImage::Format_RGB32);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x) {
            const int grey = y >= 40 && y <= 49 ? 55 : x < 120 ? 230 : 155;
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return image;
}

class GelPass : public test::GelPointer {
protected:
    // Runs the session's passes (no scripted session) on the two-tone gel;
    // `script` is started once the window is open.
    void Passes(int gsm, const std::function<void(FORMDIG2&)>& script, const QString& file = "pass.png",
                const QImage& gel = TwoToneGel(), int gct = 2) {
        fileroot = QCoreApplication::applicationDirPath() + "/";
        FV9 = 30, FV10 = 40, FV11 = 480 + 148, FV12 = 320 + 110;
        GSM = gsm, GSQ = 1, GLW = 1, GLL = 1, GLDM = 1, PGLP = 0, GCOUNT = 0, GNEG = 0, GCT = gct, GBEER = 1, GRS = 1;
        DINDEX = 1, BINDEX = 0, XFLAG = 0, DROI2 = 0, JJ = 0, DUMCT5 = 0, DUMCT18 = 0, GDELAY = 0, PWARN3 = 0;
        DI = FT = "G";
        EFLAG = 0;
        FORMDIG2& w = FORMDIG2::instance();
        w.ChooseGelMode = [gsm, gct] {
            GSM = gsm, GSQ = 1, GNEG = 0, GLL = 1, GCT = gct;
            DUMCT4 = 2;
            DHV2 = 0;
        };
        test::ActWhen([&w] { return w.isVisible() && w.passDepth() == 1 && KK == 0 && DROI == 1; }, [&w, script] { script(w); }, 20000);
        w.OpenOnPicture(std::make_shared<const Picture>(gel), file);
        DoEvents(0);
        w.ChooseGelMode = nullptr;
    }
    static bool Drawing(FORMDIG2& w) {
        return GCOUNT == 0 && DROI == 1 && KK == 0 && w.Command1()->text() == "Digitize";
    }
    // Draws box i at image columns l..r, rows t..b, as the pointer does.
    void DrawBox(int l, int t, int r, int b) { drag({2 * l, 2 * t}, {2 * r, 2 * b}); }
    void SetUp() override {
        window = &FORMDIG2::instance();
        laneResults = window->LaneResults;
        segmentResults = window->SegmentResults;
    }
    void TearDown() override {
        // The hooks go back to the window they were taken from: they hold it.
        // A window made anew during the test keeps its own.
        const bool same = window != nullptr && Instance<FORMDIG2>::exists() && &FORMDIG2::instance() == window;
        if (same) {
            window->LaneResults = laneResults;
            window->SegmentResults = segmentResults;
        }
        GCA = 1, SHOWLOOP = 0, PWARN3 = 0;
        TDINDEX = 0;
        if (Instance<FORMDIG2>::exists()) FORMDIG2::instance().TPCX = 0;
    }
    // Digitize, clicked where the button shows.
    static void ClickDigitize(FORMDIG2& w) {
        const QPoint at = w.Command1()->mapTo(&w, w.Command1()->rect().center());
        QWidget* target = w.childAt(at);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&w, at));
    }
    QPointer<FORMDIG2> window;
    std::function<void()> laneResults, segmentResults;
};

TEST_F(GelPass, BackgroundRegionsBeforeTheBoxesWithScriptedAnswers) {
    struct Region {
        int l, t, r, b;
        const char* value;  // the calibration value typed, or none
    };
    const struct Case {
        int code;
        std::vector<Region> regions;
        bool doneAfterEach;  // code 6 ends at "Done"
        int backv1;
        float a, b, c;
        int pixelCalibrationMessages;
    } cases[] = {
        {2, {{10, 60, 30, 80, nullptr}}, false, 25, 0, 0, 0, 0},
        // Background 100 and the fixed point (255, 255).
        {5, {{150, 60, 170, 80, nullptr}}, false, 0, -100.0f * 255 / 155, 255.0f / 155, 0, 0},
        // Done after one region is refused; two regions make a line.
        {6, {{10, 60, 30, 80, "0"}, {150, 60, 170, 80, "150"}}, true, 0, -50, 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GCA = c.code;
        GBACKV1 = 0, LSQA = LSQB = LSQC = 0;
        services.messages.clear();
        FORMDIG2_menu().item("MNUSAVEC").setVisible(false);
        bool checked = false;
        size_t next = 0;
        std::function<void()> drawNext;
        drawNext = [&] {
            FORMDIG2& w = FORMDIG2::instance();
            EXPECT_EQ(w.TMB, 99);
            EXPECT_EQ(w.TMB4, 1);
            EXPECT_EQ(GCOUNT, 1);
            EXPECT_EQ(DUMCT5, 1);
            EXPECT_EQ(w.Command1()->isEnabled(), c.code == 6);
            const Region& r = c.regions[next++];
            if (r.value) services.inputAnswers.enqueue(QString(r.value));
            DrawBox(r.l, r.t, r.r, r.b);
            if (c.doneAfterEach) w.Command1_Action();
            if (next < c.regions.size())
                test::ActWhen([&w] { return w.Command1()->text() == "Done" && DROI == 1 && KK == 0; }, drawNext);
        };
        Passes(2, [&](FORMDIG2& w) {
            EXPECT_EQ(w.Command1()->text(), "Done");
            EXPECT_TRUE(w.Panel3D1()->Caption().contains("Draw a Small Rectangle Enclosing"));
            drawNext();
            test::ActWhen([&w] { return Drawing(w); }, [&] {
                checked = true;
                EXPECT_EQ(DINDEX, 1) << "the regions are gone";
                EXPECT_EQ(w.TMB, 0);
                EXPECT_EQ(w.TMB4, 0);
                EXPECT_EQ(DUMCT5, 0);
                EXPECT_EQ(GBACKV1, c.backv1);
                EXPECT_NEAR(LSQA, c.a, 1e-3);
                EXPECT_NEAR(LSQB, c.b, 1e-5);
                EXPECT_NEAR(LSQC, c.c, 1e-6);
                EXPECT_TRUE(c.code == 2 || FORMDIG2_menu().item("MNUSAVEC").Visible());
                w._MNUEX_Action();
            }, 20000);
        });
        EXPECT_TRUE(checked);
        int refusals = 0;
        for (const auto& m : services.messages) refusals += m.title == "Pixel Calibration";
        EXPECT_EQ(refusals, c.pixelCalibrationMessages);
    }
}

// Edge and corner interpolation name themselves on the tool palette for a
// moment before drawing; loading a previous calibration asks for its file,
// and a cancelled dialog leaves no correction (code 1).
TEST_F(GelPass, OtherCodesBeforeTheBoxes) {
    const struct {
        int code;
        const char* caption;
        int gcaAfter;
    } cases[] = {{3, "Background Edge Interpolation Mode", 3},
                 {4, "Four Corners Interpolation Mode", 4},
                 {7, nullptr, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        GCA = c.code;
        services.fileRequests.clear();
        if (c.code == 7) services.fileAnswers.enqueue("");
        QString shown;
        if (c.caption) {
            test::ActWhen([] { return FORMDIG2::instance().TMB == 99 && GCOUNT == 1; },
                          [&] { shown = FORMDIG2::instance().label("GTool1aL1")->Caption(); }, 20000);
        }
        Passes(1, [&](FORMDIG2& w) {
            EXPECT_TRUE(Drawing(w));
            EXPECT_EQ(w.TMB, 0);
            w._MNUEX_Action();
        });
        EXPECT_EQ(shown, c.caption ? QString(c.caption) : QString());
        EXPECT_EQ(GCA, c.gcaAfter);
        EXPECT_EQ(services.fileRequests.size(), c.code == 7 ? 1 : 0);
    }
}

// With a loaded calibration, KK = 27 while drawing deletes the boxes and
// asks for the calibration file again before drawing starts over.
TEST_F(GelPass, CalibrationBackupDeletesTheBoxesAndLoadsAgain) {
    QTemporaryDir dir;
    const QString file = dir.filePath("cal.txt");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Text));
        out.write((CalibrationFileLines(-10, 1.5f, 0).join("\r\n") + "\r\n").toLatin1());
    }
    GCA = 7;
    services.fileAnswers.enqueue(file);
    services.fileAnswers.enqueue(file);
    bool checked = false;
    Passes(1, [&](FORMDIG2& w) {
        EXPECT_FLOAT_EQ(LSQB, 1.5f);
        DrawBox(20, 10, 50, 150);
        ASSERT_EQ(DINDEX, 2);
        KK = 27;
        test::ActWhen([&] { return Drawing(w) && services.fileRequests.size() == 2; }, [&] {
            checked = true;
            EXPECT_EQ(DINDEX, 1);
            EXPECT_EQ(w.Shape2(1), nullptr);
            EXPECT_EQ(GCA, 7);
            w._MNUEX_Action();
        }, 20000);
    });
    EXPECT_TRUE(checked);
}

// Uncorrected segments of varying size on a background above 2: No goes
// back to drawing, Cancel digitizes and stops the caution for the run. Each
// box's position line stands over its darkest rows at exact window
// coordinates, for segments and dot blots alike; leaving the results with
// KK = 27 goes back to drawing without them.
TEST_F(GelPass, CautionAndPositionLinesOfSegmentsAndDotBlots) {
    for (const int gsm : {2, 3}) {
        SCOPED_TRACE(gsm);
        GCA = 1;
        services.messages.clear();
        services.messageAnswers.clear();
        services.messageAnswers << 7 << 2;
        int results = 0;
        bool backInDrawing = false;
        FORMDIG2& w = FORMDIG2::instance();
        w.SegmentResults = [&] {
            ++results;
            const double f = 2.0;  // window pixels per image pixel
            for (int i = 1; i <= 2; ++i) {
                const Record* line = w.Line1(i);
                ASSERT_NE(line, nullptr);
                const double width = GBOXR(i) - GBOXL(i);
                EXPECT_EQ(line->X1(), WholePixels(f * (GBOXL(i) + 0.5) + 0.35 * f * width));
                EXPECT_EQ(line->X2(), WholePixels(f * (GBOXR(i) + 0.5) - 0.35 * f * width));
                EXPECT_EQ(line->Y1(), WholePixels(f * (SEGCENT(i) + 0.5)));
                EXPECT_TRUE(gsm == 3 || SEGCENT(i) == 44.5f) << "the middle of the dark rows";
            }
            KK = 27;  // back to drawing
        };
        Passes(gsm, [&](FORMDIG2& w) {
            DrawBox(20, 30, 60, 70);
            DrawBox(140, 20, 200, 80);
            ASSERT_EQ(DINDEX, 3);
            w.Command1_Action();  // No: back to drawing
            test::ActWhen([&] { return Drawing(w) && services.messages.size() == 1; }, [&] {
                EXPECT_EQ(GCOUNT, 0) << "nothing measured";
                w.Command1_Action();  // Cancel: digitized
                test::ActWhen([&] { return results == 1 && Drawing(w); }, [&] {
                    backInDrawing = true;
                    EXPECT_EQ(w.Line1(1), nullptr);
                    EXPECT_FALSE(w.Grid2()->isVisible());
                    EXPECT_TRUE(w.Panel3D1()->isVisible());
                    w._MNUEX_Action();
                }, 20000);
            }, 20000);
        });
        EXPECT_TRUE(backInDrawing);
        ASSERT_EQ(services.messages.size(), 2);  // the caution, once per answer
        const QString noun = gsm == 2 ? "Segment" : "Dot Blot";
        EXPECT_EQ(services.messages[0].title, noun + " Background Caution");
        EXPECT_EQ(services.messages[0].code, 35);
        EXPECT_TRUE(services.messages[0].text.startsWith("Caution: The " + noun + " Boxes are of Varying Sizes"));
        EXPECT_TRUE(services.messages[0].text.contains("(Average Value:"));
        EXPECT_EQ(PWARN3, 1);
        PWARN3 = 0;
    }
}

TEST_F(GelPass, SequenceLettersRunLeftToRight) {
    GSM = 1, GSQ = 2;
    Session([&](FORMDIG2& w) {
        GSM = 1, GSQ = 2;
        // T, G, C, A drawn from right to left; A starts at column 0 and C
        // shares G's left edge (lane order then).
        const struct {
            int l;
            const char* letter;
        } lanes[] = {{180, "T"}, {100, "G"}, {100, "C"}, {0, "A"}};
        for (int i = 1; i <= 4; ++i) {
            GBOXL(i) = lanes[i - 1].l, GBOXR(i) = lanes[i - 1].l + 30, GBOXT(i) = 10, GBOXB(i) = 150;
            w.AddBoxControls(i);
            w.SLABEL2(i)->SetCaption(lanes[i - 1].letter);
            SEQLAB(i) = lanes[i - 1].letter;
        }
        DINDEX = 5;
        w.SequenceLetters();
        EXPECT_EQ(QStringList({SEQLAB(5), SEQLAB(6), SEQLAB(7), SEQLAB(8)}), QStringList({"A", "G", "C", "T"}));
        EXPECT_EQ(SEQLAB(1), "T") << "the letters by lane number stay";
    });
}

// The boxes digitized last are offered back when the same image opens
// again; Yes brings them back, and the copy is gone after that pass.
TEST_F(GelPass, BoxesAreOfferedBackOnTheSameImageOnce) {
    GCA = 1;
    Passes(1, [&](FORMDIG2& w) {
        DrawBox(20, 10, 50, 150);
        DrawBox(100, 10, 130, 150);
        w.Command1_Action();
        test::ActWhen([] { return GCOUNT == 2; }, [&] {
            EXPECT_EQ(TDINDEX, 3);
            EXPECT_EQ(TGSM, 1);
            EXPECT_EQ(TGBOXL(2), 100);
            w._MNUEX_Action();
        }, 20000);
    });
    TSEQLAB(1) = "T";  // a sequence letter of an earlier copy
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        services.messages.clear();
        services.messageAnswers.clear();
        services.messageAnswers << 6;
        bool checked = false;
        Passes(1, [&](FORMDIG2& w) {
            test::ActWhen([&] { return Drawing(w); }, [&] {
                checked = true;
                if (round == 1) {
                    ASSERT_EQ(services.messages.size(), 1);
                    EXPECT_EQ(services.messages[0].title, "Load Lane Positions");
                    EXPECT_EQ(services.messages[0].code, 36);
                    EXPECT_EQ(DINDEX, 3);
                    EXPECT_EQ(test::EdgesOf(2), (test::Rect{100, 10, 130, 150}));
                    EXPECT_NE(w.Shape2(2), nullptr);
                } else {
                    EXPECT_TRUE(services.messages.isEmpty()) << "offered once";
                    EXPECT_EQ(DINDEX, 1);
                }
                EXPECT_EQ(TDINDEX, 0);
                EXPECT_EQ(TGBOXL(2), 0);
                EXPECT_EQ(TSEQLAB(1), "T") << "the discard leaves the letters";
                w._MNUEX_Action();
            }, 20000);
        });
        EXPECT_TRUE(checked);
    }
    TSEQLAB(1).clear();
}

// Digitize clears the zoom box of its crosshair before the half-second
// pause that comes before the boxes are measured.
TEST_F(GelPass, DigitizeClearsTheZoomBoxBeforeItsPause) {
    bool paused = false, linesHidden = false;
    Passes(2, [&](FORMDIG2& w) {
        DrawBox(20, 10, 50, 150);
        ASSERT_FALSE(w.line("Line3")->isHidden());
        test::ActWhen([&w] { return !w.Command1()->isEnabled() && GCOUNT == 0 && DROI == 0; }, [&] {
            paused = true;
            linesHidden = w.line("Line3")->isHidden() && w.line("Line4")->isHidden();
        }, 20000);
        w.SegmentResults = [] {
            KK = 1;
            EFLAG = 1;
        };
        ClickDigitize(w);
    });
    EXPECT_TRUE(paused);
    EXPECT_TRUE(linesHidden);
}

// An error in the pass's own steps: the pass's message, and the window
// closes by its closing sequence, the main window shown.
TEST_F(GelPass, AnErrorOfThePassShowsItsMessageAndClosesTheWindow) {
    services.messages.clear();
    Passes(2, [&](FORMDIG2& w) {
        DrawBox(20, 10, 50, 150);
        w.SegmentResults = [] { throw std::runtime_error("lost"); };
        ClickDigitize(w);
    });
    ASSERT_FALSE(services.messages.isEmpty());
    const auto& m = services.messages.last();
    EXPECT_EQ(m.text, QStringLiteral("PLOTQUARRY Digitize Error...") + QChar(13) + QChar(13) + "ERROR (FORMDIG2.DIGSET)");
    EXPECT_EQ(m.title, "ERROR (FORMDIG2.DIGSET");
    EXPECT_EQ(m.code, 16);
    EXPECT_EQ(EFLAG, 1);
    EXPECT_TRUE(!Instance<FORMDIG2>::exists() || FORMDIG2::instance().isClosed());
    EXPECT_EQ(DHV2, 0);
}

// With the show loop on, the same lanes are measured again after a pause,
// the live profile starting empty; Exit in the pause goes on to the
// profile stage.
TEST_F(GelPass, ShowLoopMeasuresAgainUntilExitInThePause) {
    GCA = 1;
    SHOWLOOP = -1;
    int pauses = 0, rows = 0;
    bool restartedEmpty = false, profile = false;
    std::function<void()> inPause;
    inPause = [&] {
        FORMDIG2& w = FORMDIG2::instance();
        ++pauses;
        if (pauses == 1) {
            rows = w.NLANE[1];
            test::ActWhen([&] { return GCOUNT3 == 0 && GCOUNT == 1 && w.NLANE[1] < rows; }, [&] {
                restartedEmpty = true;
                test::ActWhen([] { return GCOUNT3 == 1; }, inPause, 20000);
            }, 20000);
            return;
        }
        EXPECT_EQ(w.NLANE[1], rows);
        w._MNUEX_Action();
        test::ActWhen([] { return GCOUNT == 2; }, [&] {
            profile = true;
            EXPECT_EQ(EFLAG, 0);
            EXPECT_EQ(GCOUNT3, 0);
            FORMDIG2::instance()._MNUEX_Action();
        }, 20000);
    };
    Passes(1, [&](FORMDIG2& w) {
        DrawBox(20, 10, 50, 150);
        w.Command1_Action();
        test::ActWhen([] { return GCOUNT3 == 1; }, inPause, 20000);
    });
    EXPECT_GT(rows, 100);
    EXPECT_EQ(pauses, 2);
    EXPECT_TRUE(restartedEmpty);
    EXPECT_TRUE(profile);
}

TEST_F(GelPass, HsbModeTakesTheReferenceColourOnceBeforeDrawing) {
    QImage gel = TwoToneGel();
    for (int y = 40; y <= 49; ++y)
        for (int x = 0; x < 240; ++x) gel.setPixel(x, y, qRgb(200, 30, 30));
    services.messages.clear();
    services.messageAnswers.enqueue(6);  // Yes: this colour is the full intensity
    bool picked = false;
    test::ActWhen([] { return HSBV == 1 && DTOTAL == -99 && KK == 0; },
                  [&] {
                      FORMDIG2& w = FORMDIG2::instance();
                      picked = true;
                      EXPECT_FALSE(w.Command1()->isEnabled());
                      EXPECT_TRUE(w.Panel3D1()->Caption().startsWith("Define Color for HSB Color Mode Digitizing."));
                      press(2 * 60, 2 * 45);
                      release(2 * 60, 2 * 45);
                  },
                  20000);
    Passes(
        2,
        [&](FORMDIG2& w) {
            EXPECT_TRUE(Drawing(w));
            EXPECT_TRUE(w.Command1()->isEnabled());
            EXPECT_EQ(TWARN5, 1);
            EXPECT_EQ(DTOTAL, 0);
            EXPECT_EQ(RGB4A, 200);
            EXPECT_EQ(RGB5A, 30);
            EXPECT_EQ(RGB6A, 30);
            w._MNUEX_Action();
        },
        "pass.png", gel, 3);
    EXPECT_TRUE(picked);
    int questions = 0;
    for (const test::ShownMessage& m : services.messages) questions += m.title == "HSB Color Normalization";
    EXPECT_EQ(questions, 1);
}

TEST_F(GelPass, AVeryWideImageIsWarnedOfOnce) {
    // Shown stretched to 480 x 320: a 240 x 40 gel is stretched 4 times more
    // down than across; a 240 x 160 one evenly.
    for (const int height : {160, 40}) {
        SCOPED_TRACE(height);
        QImage gel(240, height, QImage::Format_RGB32);
        gel.fill(qRgb(230, 230, 230));
        services.messages.clear();
        Passes(1, [](FORMDIG2& w) { w._MNUEX_Action(); }, "pass.png", gel);
        int warnings = 0;
        for (const test::ShownMessage& m : services.messages) warnings += m.title == "Image Width/Height Ratio";
        EXPECT_EQ(warnings, height == 40 ? 1 : 0);
        EXPECT_EQ(TWARN6, height == 40 ? 1 : 0);
    }
}

}  // namespace
}  // namespace pq
