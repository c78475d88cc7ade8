// Texts the windows set while the program runs fit their controls as the
// layouts' own captions do: the gel results grid of a 24-lane gel with large
// values, read by the same check as every window's captions.
#include "common/globals.h"
#include "common/globals_gel.h"
#include "gel/formdig2.h"
#include "support/fixtures.h"
#include "support/layout_check.h"
#include "support/program_start_globals.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

class TextsSetWhileRunning : public test::ProgramStartTest {
protected:
    test::ScriptedServices services;
};

TEST_F(TextsSetWhileRunning, TheGelResultsGridShowsEveryHeadingAndValue) {
    FORMDIG2& w = FORMDIG2::instance();
    GSM = 1;
    GSQ = 1;
    DINDEX = 25;
    for (int32_t i = 1; i <= 24; ++i) {
        SEGNAME(i) = QStringLiteral("%1\u00B7%2").arg(i).arg(12);
        fixture::SetWidestGelResult(i, 2999.5f);
    }
    w.FillResultsGrid();
    test::ExpectCaptionsFit(w);
}

}  // namespace
}  // namespace pq
