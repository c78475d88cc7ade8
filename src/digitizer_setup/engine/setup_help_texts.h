// The topics of the set-up help panels of the line pages: one per option
// frame, each with its title, its picture and up to four text lines.
#pragma once

#include <QList>
#include <QString>

#include <array>

namespace pq {

struct SetupHelpTopic {
    QString title;    // the topic button's caption
    QString picture;  // window picture of the topic
    std::array<QString, 4> lines;
};

// Standard Line page (mode 1): topics 1..8; Intersecting Line (2) and
// Dashed/Dotted Line (5) pages: nine.
const QList<SetupHelpTopic>& LinePageHelpTopics(int mode);
// Bar Graph page: eight topics, the fourth the bar graph type.
const QList<SetupHelpTopic>& BarPageHelpTopics();
// Cyclic (mode 3) and Contour (mode 6) pages: eight topics, no direction topic.
const QList<SetupHelpTopic>& CyclicPageHelpTopics(int mode);
// Shapes (mode 7) and Symbols (8) pages: five topics, the fourth the scan direction.
const QList<SetupHelpTopic>& RasterPageHelpTopics(int mode);
// (x,y) tablet page (mode 9): five topics; polar tablet page (10): four.
const QList<SetupHelpTopic>& TabletPageHelpTopics(int mode);

}  // namespace pq
