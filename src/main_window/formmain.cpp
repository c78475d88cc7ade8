#include "main_window/formmain.h"

#include <QMenuBar>

namespace pq {

namespace {

WindowTraits MainWindowTraits() {
    WindowTraits t;
    t.className = QStringLiteral("FORMMAIN");
    t.errorTitle = QStringLiteral("PLOTQUARRY Main Error...");
    t.beepOnBadCharacter = false;
    return t;
}

}  // namespace

FORMMAIN::FORMMAIN() : Form(QStringLiteral("FORMMAIN")), helpers_(*this, MainWindowTraits()) {
    setWindowTitle(QStringLiteral("PLOTQUARRY"));
    auto* bar = new QMenuBar;
    for (const char* title : {"&File", "&Digitize", "&Graph", " &Help"}) bar->addMenu(QString::fromLatin1(title));
    setMenuBarWidget(bar);
    SetBounds(72, 65, 593, 433);
}

void FORMMAIN::EventOpen() {}

}  // namespace pq
