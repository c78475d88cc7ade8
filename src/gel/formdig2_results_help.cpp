// The results help panel over the tool strip, and the column help of the
// results grid headings.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/engine/image_view.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/services.h"

namespace pq {

namespace {

// Shows help in two places: a message box when a heading of the results grid is pressed, and a
// text over the tool strip. Grid2_HeaderPressed looks the pressed column up in HelpOf and, for the
// relative mobility column, can go on to GRELMOB. PAN2CAP picks the strip text from the shared
// view number GCOUNT2 and stores it as the caption of Panel3D2; PANTEXT2 then copies it to the
// label Panel3D2t. Code that moves, hides or shows that panel has to call PANTEXT2 afterwards, or
// the label keeps its old place and state.
struct ColumnHelp {
  QString title;
  // Passed to MsgBox as its style argument. Column 4 is the one entry that replaces the default,
  // with 65, and it is also the one whose answer is read afterwards.
  int icon = 64;
  // Kept apart here and joined only when the box is shown, so the texts carry no line breaks of
  // their own.
  QStringList paragraphs;
};

// The result is built anew on each call, so the text can follow the session: case 7 reads GSM. The
// case numbers are the grid's column numbers counted from 0, so a change in the column order has
// to be made here too. An empty title is the sign for "no help for this column".
ColumnHelp HelpOf(int column) {
  switch (column) {
  case 0:
    return {
        QStringLiteral("Segment Label"),
        64,
        {QStringLiteral("This column displays the Segment labels that "
                        "correspond to each digitized Segment."),
         QStringLiteral("The Segment labels can be modified by double clicking "
                        "on the segment label in the grid, or double clicking "
                        "on the segment label on the main gel image.")}};
  case 1:
    return {
        QStringLiteral("Pixel Total"),
        64,
        {QStringLiteral(
             "This column displays the Pixel Total that correspond to each "
             "digitized Segment. The Pixel Total reflects any corrections that "
             "were made to adjust for background."),
         QStringLiteral("The Pixel Total values are generally what is used to "
                        "calculate the relative Concentrations of gel bands."),
         QStringLiteral("The Pixel Total values are calculated by the "
                        "software, and cannot be directly modified.")}};
  // The "two or more" in this text and in the Molecular Weight text below is the limit that
  // CurveButton_Action tests with DTOTAL < 2. The texts and that test have to change together.
  case 2:
    return {
        QStringLiteral("Concentration"),
        64,
        {QStringLiteral(
             "This column displays the Concentration that correspond to each "
             "digitized Segment. These values will be displayed as zero until "
             "a Concentration calibration has been performed for the gel."),
         QStringLiteral(
             "The Concentration can be calibrated by double clicking on the "
             "Concentration value for the Segment of known Concentration, and "
             "entering that Concentration value. Entered values will be "
             "indicated by an asterisk."),
         QStringLiteral(
             "Once two or more Concentration values have been entered, a least "
             "squares equation will be used to fit the Concentrations of the "
             "remaining Segments. To erase a calibration value for a Segment "
             "that has been entered, double click that Segment's Concentration "
             "value and enter zero (0)."),
         QStringLiteral(
             "The Concentration calibration curve can be displayed by clicking "
             "the Show Concentration button on the toolbar.")}};
  case 3:
    return {
        QStringLiteral("Y Position"),
        64,
        {QStringLiteral("This column displays the Y Position that corresponds "
                        "to each digitized Segment. This position is generally "
                        "chosen at the most intense portion of the Segment."),
         QStringLiteral(
             "The Y Positions can be modified by double clicking on the Y "
             "Position value in the grid, or by using the mouse to drag the "
             "dashed Y Position line on the main gel image.")}};
  // The last paragraph is a question, so three things belong together: this text, the icon value
  // 65, and the test for column 4 in Grid2_HeaderPressed that acts on the answer. If the column is
  // renumbered, the test must follow.
  case 4:
    return {
        QStringLiteral("Relative Mobility"),
        65,
        {QStringLiteral(
             "This column displays the Relative Mobility for each digitized "
             "Segment. This value is calculated using the Y Position values, "
             "and is relative to a user defined starting point and ending "
             "point (tracking dye). These values will be displayed as zero "
             "until the starting and ending point have been defined."),
         QStringLiteral(
             "Would you like to define the start Y Position and tracking dye Y "
             "Position for the Relative Mobility now?")}};
  case 5:
    return {
        QStringLiteral("Molecular Weight"),
        64,
        {QStringLiteral("This column displays the Molecular Weight values that "
                        "correspond to each digitized Segment. These values "
                        "will be displayed as zero until a Molecular Weight "
                        "calibration has been performed for the gel."),
         QStringLiteral(
             "The Molecular Weight values can be calibrated by double clicking "
             "on the Molecular Weight value for the Segment of known Molecular "
             "Weight, and entering that Molecular Weight value. Entered values "
             "will be indicated by an asterisk."),
         QStringLiteral(
             "Once two or more Molecular Weight values have been entered, a "
             "least squares equation will be used to fit the Log MW relative "
             "to the Y position of the remaining Segments. To erase a "
             "calibration value for a Segment that has been entered, double "
             "click that Segment's Molecular Weight value and enter zero (0)."),
         QStringLiteral(
             "In order to obtain the best fit, several Molecular Weight "
             "calculation methods are available from the Options Menu."),
         QStringLiteral(
             "The Molecular Weight calibration curve can be displayed by "
             "clicking the Show Mol Weights button on the toolbar.")}};
  case 6:
    return {
        QStringLiteral("Pixel Total %"),
        64,
        {QStringLiteral("This column displays the Pixel Total  that "
                        "corresponds to each digitized Segment."),
         QStringLiteral(
             "In Lanes mode, the Pixel Total  will correspond to the relative "
             "percentage of that Segment's Pixel Total to the Pixel Total for "
             "all of the defined Segments in that Lane."),
         QStringLiteral(
             "In Segments mode, the Pixel Total  will correspond to the "
             "relative percentage of that Segment's Pixel Total to the Pixel "
             "Total for all of the defined Segments in the entire gel."),
         QStringLiteral("The Pixel Total  values are calculated by the "
                        "software, and cannot be directly modified.")}};
  // The first paragraph depends on GSM at the moment the heading is pressed. GSM 3 gets the
  // dot-blot wording, where the size is a count of pixels inside an ellipse; other modes get width
  // times height.
  case 7:
    return {
        QStringLiteral("Segment Size"),
        64,
        {GSM == 3
             ? QStringLiteral(
                   "This column displays the dot blot Segment Size (area) that "
                   "correspond to each digitized dot blot Segment. The Segment "
                   "Size is simply the total number of pixels (i.e. area) "
                   "digitized within the elliptical dot blot Segment region.")
             : QStringLiteral(
                   "This column displays the Segment Size that correspond to "
                   "each digitized Segment. The Segment Size is determined by "
                   "simply multiplying the Segment width by the Segment height "
                   "(in pixel units)."),
         QStringLiteral("The Segment Size values are calculated by the "
                        "software, and cannot be directly modified.")}};
  case 8:
    return {
        QStringLiteral("Segment Size %"),
        64,
        {QStringLiteral("This column displays the Segment Size  that "
                        "corresponds to each digitized Segment."),
         QStringLiteral(
             "In Lanes mode, the Segment Size  will correspond to the relative "
             "percentage of that Segment's Size to the Segment Size total for "
             "all of the defined Segments in that Lane."),
         QStringLiteral(
             "In Segments mode, the Segment Size  will correspond to the "
             "relative percentage of that Segment's Size to the Segment Size "
             "total for all of the defined Segments in the entire gel."),
         QStringLiteral("The Segment Size  values are calculated by the "
                        "software, and cannot be directly modified.")}};
  case 9:
    return {
        QStringLiteral("Maximum Pixel"),
        64,
        {QStringLiteral("This column displays the Maximum Pixel value measured "
                        "within that segment (value can range from 0 to 255)."),
         QStringLiteral("The Maximum Pixel value reflects any corrections that "
                        "were made to adjust for background."),
         QStringLiteral("The Maximum Pixel values are calculated by the "
                        "software, and cannot be directly modified.")}};
  case 10:
    return {
        QStringLiteral("Average Pixel"),
        64,
        {QStringLiteral("This column displays the Average Pixel value measured "
                        "within that segment (value can range from 0 to 255). "
                        "This value is calculated by taking the Pixel Total "
                        "and dividing by the Segment Size."),
         QStringLiteral("The Average Pixel value reflects any corrections that "
                        "were made to adjust for background."),
         QStringLiteral("The Average Pixel values are calculated by the "
                        "software, and cannot be directly modified.")}};
  case 11:
    return {
        QStringLiteral("Sequence"),
        64,
        {QStringLiteral(
             "This column displays the current ACGT Sequence measured for the "
             "entire gel. Unresolved Sequence patterns due to overlapping Y "
             "Position values will be displayed in lower case (acgt)."),
         QStringLiteral("Although the Sequence value cannot be directly "
                        "modified, the Y Positions can be modified which may "
                        "result in a change in the observed sequence.")}};
  // Reached for a negative column and for 12 and above. The title stays empty, and the handler
  // then shows no box.
  default:
    return {};
  }
}

} // namespace

// Answers true whether or not a box was shown, so a heading without help counts as handled too.
bool FORMDIG2::Grid2_HeaderPressed(int column) {
  const ColumnHelp help = HelpOf(column);
  if (!help.title.isEmpty()) {
    // Two carriage returns end a paragraph and leave one blank line. The join puts them between
    // paragraphs only, so the two paragraphs of column 4 get one gap and no blank line follows the
    // last.
    const QString gap = QString(QChar(13)) + QChar(13);
    MBDUM = MsgBox(help.paragraphs.join(gap), help.icon, help.title);
    // Answer 1 matters for column 4 alone. Without the column test, a plain help box closed with
    // the same answer would start GRELMOB as well.
    if (column == 4 && MBDUM == 1)
      GRELMOB();
  }
  // The heading is switched off and on again after the box and after GRELMOB, even when there was
  // no help to show. The grid leaves this handler with its heading on, whatever its state before.
  Grid2()->SetHasHeading(false);
  Grid2()->SetHasHeading(true);
  return true;
}

// Reads GCOUNT2 and does not change it, so callers set the view number first: 0 for the grid, 1
// for the concentration curve, 2 for the molecular weight curve.
void FORMDIG2::PAN2CAP() {
  QString title, body;
  switch (GCOUNT2) {
  case 0:
    title = QStringLiteral("Results:");
    body = QStringLiteral("Click on column headings for information regarding "
                          "each gel parameter.");
    break;
  case 1:
    title = QStringLiteral("To Enter Conc. Values:");
    body = QStringLiteral(
        "Double Click in the Concentration Column for the Segment of Known "
        "Concentration, and Enter that Value. Entered Values will be "
        "Indicated by an Asterisk.");
    break;
  case 2:
    title = QStringLiteral("To Enter MW Values:");
    body = QStringLiteral(
        "Double Click in the Mol Weight Column for the Segment of Known MW, "
        "and Enter that Value. Entered Values will be Indicated by an "
        "Asterisk.");
    break;
  default:
    break;
  }
  // For any other view number the title is still empty here, and the panel keeps the caption it
  // had.
  if (!title.isEmpty())
    Panel3D2()->SetCaption(title + kCr2 + body);
  // Called even when the caption was left alone, because the label also takes its place, size and
  // visibility from the panel.
  PANTEXT2();
}

// The copying goes from panel to label: caption, bounds and visibility are read from the panel at
// the time of the call. Nothing accumulates between calls, so calling it twice in a row does no
// harm.
void FORMDIG2::PANTEXT2() {
  BevelButton* panel = Panel3D2();
  Label* text = label(QStringLiteral("Panel3D2t"));
  // Shifts the panel's own caption sideways by the full width of the panel, so the text is read
  // from the label and not a second time from the button face.
  panel->SetCaptionDelta(panel->width());
  // The label is inset by 2 on each side and starts 4 percent of the panel height further down. A
  // panel at left 10, top 20, 200 wide and 100 high gives a label at left 12, top 24, with width
  // 196.
  SetControlBounds(text, ControlLeft(panel) + 2,
                   ControlTop(panel) + WholePixels(0.04 * panel->height()),
                   panel->width() - 4, panel->height());
  // The panel's caption is the one stored copy of the text. Writing to the label directly would be
  // undone by the next call.
  text->SetCaption(panel->Caption());
  // Follows the panel instead of showing the label outright. This is how Backup removes the text:
  // it hides the panel and then calls PANTEXT2.
  text->setVisible(ControlVisible(panel));
}

} // namespace pq
