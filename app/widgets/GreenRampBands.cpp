#include "GreenRampBands.h"

#include "PaintGreenGradient.h"

#include <QPainter>
#include <QTimer>

#include <cstring>

namespace {
constexpr int kMsPerShade = 5;
constexpr int kShades = 256;
// 20 frames a second: the ramps still glide (at the same speed, the shade follows the clock), and the
// frames cost little enough to leave the animation running all day (each is a wake-up of the program).
constexpr int kFrameInterval = 50;

// A band of vertical lines as PaintGreenGradient paints it, built as an image so that a frame costs one
// blit instead of a fill per line.
QImage verticalRamp(const QSize &size, int level, int mode)
{
    if (size.isEmpty())
        return {};
    const QList<int> levels = GreenGradientLevels(size.width(), level, mode);
    QImage image(size, QImage::Format_RGB32);
    auto *firstLine = reinterpret_cast<QRgb *>(image.scanLine(0));
    for (qsizetype x = 0; x < levels.size(); ++x)
        firstLine[x] = qRgb(0, levels.at(x), 0);
    for (int y = 1; y < size.height(); ++y)
        std::memcpy(image.scanLine(y), firstLine, size_t(levels.size()) * sizeof(QRgb));
    return image;
}
} // namespace

GreenRampBands::GreenRampBands(const QRect &upperBand, const QRect &lowerBand, QWidget *parent)
    : QWidget(parent), m_frameTimer(new QTimer(this))
{
    const QRect area = upperBand.united(lowerBand);
    setGeometry(area);
    m_upperBand = upperBand.translated(-area.topLeft());
    m_lowerBand = lowerBand.translated(-area.topLeft());
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_frameTimer->setObjectName(QStringLiteral("AnimationTimer"));
    m_frameTimer->setInterval(kFrameInterval);
    // A frame is painted at once: one pass of the event loop per frame rather than two.
    connect(m_frameTimer, &QTimer::timeout, this, qOverload<>(&QWidget::repaint));
}

GreenRampBands::~GreenRampBands() = default;

int GreenRampBands::levelAfter(int startLevel, qint64 elapsedMs)
{
    const int level = int((startLevel - elapsedMs / kMsPerShade) % kShades);
    return level < 0 ? level + kShades : level;
}

int GreenRampBands::level() const
{
    return m_shownSince.isValid() ? levelAfter(m_startLevel, m_shownSince.elapsed()) : m_startLevel;
}

void GreenRampBands::paintEvent(QPaintEvent *)
{
    const int shade = level();
    QPainter painter(this);
    painter.drawImage(m_upperBand.topLeft(), verticalRamp(m_upperBand.size(), shade, ggVerticalRising));
    painter.drawImage(m_lowerBand.topLeft(), verticalRamp(m_lowerBand.size(), shade, ggVerticalFalling));
}

void GreenRampBands::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_startLevel = level();
    m_shownSince.start();
    m_frameTimer->start();
}

void GreenRampBands::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_frameTimer->stop();
    m_startLevel = level();
    m_shownSince.invalidate();
}
