/*
 * Checks the rules behind the gel set-up dialogs without opening one: the proposed lane spacing,
 * the mapping between tiles, modes and page codes, the records that tell the two segment pages
 * apart, and the help texts. A last test uses real radio buttons to pin down when their Action
 * runs, which the set-up pages build on.
 */
#include "common/globals_main.h"
#include "gel_setup/engine/gel_settings.h"
#include "platform/controls.h"

#include <QGroupBox>

#include <gtest/gtest.h>

namespace pq {
namespace {

TEST(GelSettings, ProposedSpacingIsTheFlooredShareCappedAtWhatOkAccepts) {
    struct Case {
        int32_t size;
        float count;
        int32_t spacing;
    };
    // The spacing is size / (count + 1), rounded down and then held to at most 10000. 640 with 2.5
    // gives 640 / 3.5 = 182.9, so 182; 32000 with 1 gives 16000, so 10000; 32000 with 3 gives 8000
    // and is not capped.
    const Case cases[] = {{640, 4, 128}, {640, 1, 320}, {640, 100, 6}, {640, 2.5f, 182}, {500, 6, 71},
                          {50, 100, 0},  {20001, 1, 10000}, {20003, 1, 10000}, {32000, 1, 10000}, {32000, 3, 8000}};
    for (const Case& c : cases) EXPECT_EQ(ProposedSpacing(c.size, c.count), c.spacing) << c.size << " / " << c.count;
}

TEST(GelSettings, TilesPairModeAndPolarity) {
    const int expected[6][2] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}};
    for (int t = 1; t <= 6; ++t) {
        EXPECT_EQ(TileChoice(t).gsm, expected[t - 1][0]);
        EXPECT_EQ(TileChoice(t).gneg, expected[t - 1][1]);
        // The way back must agree with the way out: tile = 2 * (mode - 1) + polarity + 1, so mode
        // 3 with polarity 0 is tile 5.
        EXPECT_EQ(TileOf(expected[t - 1][0], expected[t - 1][1]), t);
    }
    // Pairs outside the table give 0, which the dialog shows as no highlight.
    EXPECT_EQ(TileOf(4, 0), 0);
    EXPECT_EQ(TileOf(1, 2), 0);
    EXPECT_EQ(QList<int>({SampleTile(0), SampleTile(1), SampleTile(2), SampleTile(3), SampleTile(4)}),
              QList<int>({0, 1, 4, 5, 0}));
    EXPECT_EQ(QList<int>({PageCodeOfMode(0), PageCodeOfMode(1), PageCodeOfMode(2), PageCodeOfMode(3)}),
              QList<int>({0, 2, 3, 4}));
}

TEST(GelSettings, TheTwoPageVariantsDifferOnlyInTheirRecord) {
    const SegmentPageVariant& s = SegmentVariant();
    const SegmentPageVariant& d = DotBlotVariant();
    EXPECT_EQ(QStringList({s.className, s.designTitle, s.title, s.drawingFrame, s.drawingTopic}),
              QStringList({"FORMSET2B", "Setup 2B", "Setup [Segments]", "Segment Drawing Method", "Segment Drawing Mode"}));
    EXPECT_EQ(QStringList({d.className, d.designTitle, d.title, d.drawingFrame, d.drawingTopic}),
              QStringList({"FORMSET2C", "Setup 2C", "Setup [Dot Blot Segments]", "Dot Blot Segment Drawing Mode",
                           "Dot Blot Drawing Mode"}));
    // The records point at the globals themselves, so each page keeps its own memory; a shared
    // pointer would let one page overwrite the other's last choice.
    EXPECT_EQ(s.gcaMemory, &GCA2);
    EXPECT_EQ(s.gldmMemory, &GLDM2);
    EXPECT_EQ(d.gcaMemory, &GCA3);
    EXPECT_EQ(d.gldmMemory, &GLDM3);
    EXPECT_EQ(QList<int>({s.defaultDrawing, s.defaultRows, s.dialogCode, s.gsm}), QList<int>({1, 1, 3, 2}));
    EXPECT_EQ(QList<int>({d.defaultDrawing, d.defaultRows, d.dialogCode, d.gsm}), QList<int>({2, 4, 4, 3}));
    const QList<SetupHelpTopic> st = SegmentPageHelpTopics(s), dt = SegmentPageHelpTopics(d);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(st[i].lines, dt[i].lines);
        EXPECT_EQ(st[i].picture == dt[i].picture, i == 2 || i == 5) << i;
    }
    EXPECT_EQ(dt[4].title, QStringLiteral("Dot Blot Drawing Mode"));
}

TEST(GelSettings, HelpTextsJoinParagraphsByTwoReturnsAndKeepEmptyLines) {
    const QString lanes = ModeHelpTopics()[0].text;
    // Two joints separate three paragraphs.
    EXPECT_EQ(lanes.count(QString(2, QChar(13))), 2);
    EXPECT_FALSE(lanes.startsWith(QChar(13)));
    EXPECT_EQ(ModeHelpTopics()[3].polarity, QStringLiteral("Negative: Light Bands on Dark Background"));
    EXPECT_EQ(ModeHelpTopics()[4].text, ModeHelpTopics()[5].text);
    // The empty line keeps its place because lines are matched to the panel's labels by index;
    // dropping it would move the later lines up.
    EXPECT_TRUE(LanePageHelpTopics()[2].lines[1].isEmpty());
    EXPECT_FALSE(LanePageHelpTopics()[2].lines[3].isEmpty());
}

// The radio mode the gel pages use: selecting the selected button runs nothing.
TEST(GelRadioMode, ActOnChangeOnlyIsOptInAndIgnoresReselection) {
    // The common parent makes the two buttons exclude each other, so clicking b also clears a.
    QGroupBox box;
    for (bool changeOnly : {false, true}) {
        RadioButton a(&box), b(&box);
        int runsA = 0, runsB = 0;
        a.Action = [&] { ++runsA; };
        b.Action = [&] { ++runsB; };
        a.SetActOnChangeOnly(changeOnly);
        b.SetActOnChangeOnly(changeOnly);
        a.SetValue(true);
        a.SetValue(true);
        a.click();
        b.click();
        // Three selections of a in a row run its Action three times by default and once in the
        // change-only mode. Losing the selection to b adds no run in either mode.
        EXPECT_EQ(runsA, changeOnly ? 1 : 3);
        EXPECT_EQ(runsB, 1);
        EXPECT_FALSE(a.isChecked());
    }
}

}  // namespace
}  // namespace pq
