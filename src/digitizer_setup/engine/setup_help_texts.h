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

// Standard Line page: topics 1..8; Intersecting Line page: the same and a ninth.
const QList<SetupHelpTopic>& LinePageHelpTopics(int mode);

}  // namespace pq
