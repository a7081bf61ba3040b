#include "TStatusBarGreenLn.h"

#include "GreenRampBands.h"

#include <QPainter>
#include <QTimer>
#include <qdrawutil.h>

namespace {
constexpr int kToggleInterval = 10000;
constexpr int kFirstPanelWidth = 130;
constexpr int kMinimumHeight = 19;
constexpr int kTextMargin = 4;

// A rectangle given by its edges, the right and bottom ones exclusive.
QRect bandRect(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}
} // namespace

TStatusBarGreenLn::TStatusBarGreenLn(QWidget *parent) : QStatusBar(parent), m_toggleTimer(new QTimer(this))
{
    m_toggleTimer->setObjectName(QStringLiteral("ToggleTimer"));
    m_toggleTimer->setInterval(kToggleInterval);
    m_toggleTimer->start();

    m_panels = {{kFirstPanelWidth, Qt::AlignHCenter, QString()}};
    // The bands are laid out against this height once, so the bar keeps it.
    setFixedHeight(qMax(kMinimumHeight, fontMetrics().height() + 6));

    const int right = m_panels.first().width - 2;
    const int middle = height() / 2 + 1;
    m_bands =
        new GreenRampBands(bandRect(1, 3, right, middle), bandRect(1, middle, right, height() - 2), this);
    m_bands->setObjectName(QStringLiteral("GreenRampBands"));

    connect(m_toggleTimer, &QTimer::timeout, this, &TStatusBarGreenLn::toggleStep);
    // A passing message (a menu item's status tip) takes the whole bar, the bands included.
    connect(this, &QStatusBar::messageChanged, this, &TStatusBarGreenLn::showBands);
}

TStatusBarGreenLn::~TStatusBarGreenLn() = default;

void TStatusBarGreenLn::setPanels(const QList<Panel> &panels)
{
    m_panels = panels;
    update();
}

void TStatusBarGreenLn::setPanelText(int index, const QString &text)
{
    m_panels[index].text = text;
    update();
}

bool TStatusBarGreenLn::BarVisible() const
{
    return !isHidden();
}

void TStatusBarGreenLn::setBarVisible(bool visible)
{
    m_animating = visible;
    showBands();
    if (visible)
        m_toggleTimer->start();
    else
        m_toggleTimer->stop();
    setVisible(visible);
}

void TStatusBarGreenLn::toggleStep()
{
    m_animating = !m_animating;
    showBands();
}

// Hidden bands leave the first panel to show through; they keep their shade until they come back.
void TStatusBarGreenLn::showBands()
{
    m_bands->setVisible(m_animating && currentMessage().isEmpty());
}

int TStatusBarGreenLn::panelWidth(int index) const
{
    // The widths are the least a panel takes: the text of this system's fonts is not cut.
    const Panel &panel = m_panels.at(index);
    return qMax(panel.width, fontMetrics().horizontalAdvance(panel.text) + 2 * kTextMargin + 4);
}

QRect TStatusBarGreenLn::panelRect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panelWidth(i);
    const int right = index == m_panels.size() - 1 ? width() : left + panelWidth(index);
    return QRect(left, 0, right - left, height());
}

void TStatusBarGreenLn::paintEvent(QPaintEvent *event)
{
    // A passing message (a menu item's status tip) takes the whole bar as usual.
    if (!currentMessage().isEmpty()) {
        QStatusBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    for (int i = 0; i < m_panels.size(); ++i) {
        const QRect rect = panelRect(i).adjusted(0, 1, -2, -1);
        qDrawShadePanel(&painter, rect, palette(), true, 1);
        painter.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0),
                         int(m_panels.at(i).alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                         m_panels.at(i).text);
    }
}
