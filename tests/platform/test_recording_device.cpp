/*
 * Draws through the painters of two print jobs, one recorded call by call on a RecordingDevice and
 * one written to a PDF file. Both tests draw on a first page, call newPage(), draw again and
 * finish(). Then the first reads the recorded calls back by kind, and the second searches the
 * bytes of the file.
 */
#include "support/recording_device.h"

#include <QFile>
#include <QFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pq {
namespace {

TEST(RecordingDevice, RecordsWhatIsDrawnPageByPage) {
    RecordingDevice device(QPageSize::Letter, 600, QPageLayout::Landscape);
    auto job = MakeRecordingPrintJob(device);
    // Letter laid across is 11 x 8.5 inches: at 600 dots an inch, 11 * 600 = 6600 by 8.5 * 600 =
    // 5100, with no margins taken off.
    EXPECT_EQ(job->pageSize(), QSize(6600, 5100));
    EXPECT_EQ(job->resolution(), 600);

    QPainter& p = job->painter();
    QFont font("Helvetica");
    font.setPointSize(10);
    p.setFont(font);
    p.setPen(Qt::blue);
    p.drawText(QPointF(120, 340), "Graph 1");
    p.drawLine(10, 20, 30, 40);
    p.setBrush(Qt::red);
    p.drawEllipse(QRect(100, 100, 50, 40));
    ASSERT_TRUE(job->newPage());
    p.translate(5, 7);
    p.drawRect(QRect(0, 0, 10, 10));
    p.drawPoint(1, 2);
    p.drawImage(QRect(200, 300, 80, 60), QImage(8, 6, QImage::Format_RGB32));
    job->finish();

    const auto texts = device.callsOf(RecordedCall::Text);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, "Graph 1");
    EXPECT_EQ(texts[0].position, QPointF(120, 340));
    EXPECT_EQ(texts[0].fontFamily, "Helvetica");
    EXPECT_EQ(texts[0].fontPointSize, 10);
    EXPECT_EQ(texts[0].pen, QColor(Qt::blue));
    EXPECT_EQ(texts[0].page, 0);

    const auto lines = device.callsOf(RecordedCall::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].line, QLineF(10, 20, 30, 40));
    const auto ellipses = device.callsOf(RecordedCall::Ellipse);
    ASSERT_EQ(ellipses.size(), 1);
    EXPECT_EQ(ellipses[0].rect, QRectF(100, 100, 50, 40));
    EXPECT_EQ(ellipses[0].brush, QColor(Qt::red));

    const auto breaks = device.callsOf(RecordedCall::PageBreak);
    ASSERT_EQ(breaks.size(), 1);
    // A break carries the number of the page it opens, counted from 0, so the only break says 1
    // while pageCount() says 2.
    EXPECT_EQ(breaks[0].page, 1);
    EXPECT_EQ(device.pageCount(), 2);

    const auto rects = device.callsOf(RecordedCall::Rect);
    ASSERT_EQ(rects.size(), 1);
    // Positions are kept as translate(5, 7) moved them: (0, 0) becomes (5, 7), and the point (1,
    // 2) below becomes (6, 9).
    EXPECT_EQ(rects[0].rect, QRectF(5, 7, 10, 10));
    EXPECT_EQ(rects[0].page, 1);
    const auto points = device.callsOf(RecordedCall::Point);
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points[0].position, QPointF(6, 9));
    const auto images = device.callsOf(RecordedCall::Image);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].rect, QRectF(205, 307, 80, 60));
    // The image's own size, not the 80 x 60 it is stretched to.
    EXPECT_EQ(images[0].imageSize, QSize(8, 6));
}

TEST(RecordingDevice, PdfJobWritesPages) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    auto job = MakePdfPrintJob(path, true, 300);
    EXPECT_GT(job->pageSize().width(), job->pageSize().height());
    job->painter().drawText(100, 100, "page 1");
    ASSERT_TRUE(job->newPage());
    job->painter().drawText(100, 100, "page 2");
    job->finish();
    job.reset();
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Count 2"));
}

}  // namespace
}  // namespace pq
