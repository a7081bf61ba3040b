/*
 * A message panel that slides in from its parent's right edge, stays for a set time and then hides
 * itself. One timer drives both phases: PopMsg starts it at a 1 ms interval with m_sliding set,
 * and slideStep moves the panel 10 pixels a tick until it reaches m_targetLeft. slideStep then
 * stretches the interval to the display time, and the next tick hides the panel and stops the
 * timer. An event filter on the label and on the parent handles clicks and parent resizes.
 */
#include "TPanelPopMsg.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResizeEvent>
#include <QTimer>

namespace {
constexpr int kSlideInterval = 1;
constexpr int kSlideStep = 10;
constexpr int kRightGap = 20;

// The glossy teal background, drawn once; the panel stretches it to its own size.
QPixmap backgroundPicture()
{
    QPixmap picture(448, 96);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1.5-pixel inset keeps the 2-pixel outline stroke inside the pixmap.
    const QRectF frame = QRectF(picture.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, 18, 18);

    QLinearGradient body(0, 0, 0, picture.height());
    body.setColorAt(0.0, QColor(0x7F, 0xDD, 0xD6));
    body.setColorAt(0.5, QColor(0x1F, 0xA3, 0x9E));
    body.setColorAt(1.0, QColor(0x0B, 0x6E, 0x6B));
    painter.fillPath(outline, body);

    // the gloss: a pale, fading highlight over the upper half
    QPainterPath gloss;
    // The highlight covers the upper half of the frame, inset 6 pixels at the sides and 4 at the
    // top.
    gloss.addRoundedRect(frame.adjusted(6, 4, -6, -frame.height() / 2), 14, 14);
    QLinearGradient shine(0, frame.top(), 0, frame.center().y());
    shine.setColorAt(0.0, QColor(255, 255, 255, 200));
    shine.setColorAt(1.0, QColor(255, 255, 255, 30));
    painter.fillPath(gloss, shine);

    painter.setPen(QPen(QColor(0x06, 0x4F, 0x4C), 2));
    painter.drawPath(outline);
    return picture;
}
} // namespace

TPanelPopMsg::TPanelPopMsg(QWidget *parent)
    : QFrame(parent), m_image(new QLabel(this)), m_text(new QLabel(this)), m_timer(new QTimer(this))
{
    setFrameShape(QFrame::NoFrame);

    m_image->setObjectName(QStringLiteral("Image_PanelPopMsg"));
    m_image->setPixmap(backgroundPicture());
    m_image->setScaledContents(true);

    m_text->setObjectName(QStringLiteral("Label_PopMsg"));
    m_text->setAlignment(Qt::AlignCenter);
    // a greeting with a long user name takes a second line rather than being cut
    m_text->setWordWrap(true);
    m_text->setContentsMargins(8, 0, 8, 0);
    QPalette navy = m_text->palette();
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    m_text->setPalette(navy);
    // A click on the text is caught by eventFilter and hides the panel.
    m_text->installEventFilter(this);

    m_timer->setObjectName(QStringLiteral("Timer_PopMsg"));
    connect(m_timer, &QTimer::timeout, this, &TPanelPopMsg::timerTick);

    // Keep the panel's place relative to the right edge when the parent is resized (a window that is
    // maximised only after it was shown).
    if (parent)
        parent->installEventFilter(this);
    // Hidden until PopMsg.
    hide();
}

TPanelPopMsg::~TPanelPopMsg() = default;

void TPanelPopMsg::PopMsg(const QString &text, int displayMs)
{
    m_text->setText(text);
    m_displayMs = displayMs;
    if (m_direction == drRight && parentWidget()) {
        // The resting place keeps kRightGap pixels from the parent's right edge; the panel starts
        // just past that edge, out of sight.
        m_targetLeft = parentWidget()->width() - width() - kRightGap;
        move(parentWidget()->width(), y());
        m_sliding = true;
        m_timer->start(kSlideInterval);
    } else {
        // Without the rightward slide, or without a parent, the panel simply appears, and with the
        // timer stopped it stays until it is clicked.
        m_timer->stop();
    }
    show();
    raise();
}

void TPanelPopMsg::timerTick()
{
    if (m_sliding)
        slideStep();
    else
        hideStep();
}

void TPanelPopMsg::slideStep()
{
    if (m_direction != drRight)
        return;
    // The last step can pass m_targetLeft by up to 9 pixels; the panel stays wherever that step
    // left it.
    if (x() > m_targetLeft) {
        move(x() - kSlideStep, y());
        return;
    }
    m_sliding = false;
    // The timer keeps running with the display time as its interval, so its next tick hides the
    // panel.
    m_timer->setInterval(m_displayMs);
}

void TPanelPopMsg::hideStep()
{
    hide();
    m_timer->stop();
}

void TPanelPopMsg::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    m_image->setGeometry(rect());
    m_text->setGeometry(rect());
}

bool TPanelPopMsg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::MouseButtonRelease) {
        hide();
    } else if (watched == parentWidget() && event->type() == QEvent::Resize && m_direction == drRight) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        // The parent's first resize has no valid old size and moves nothing.
        if (resize->oldSize().isValid()) {
            // e.g. a parent widened from 800 to 1200 pixels moves both the resting place and the
            // current place 400 pixels right, during the slide as well as at rest.
            const int shift = resize->size().width() - resize->oldSize().width();
            m_targetLeft += shift;
            move(x() + shift, y());
        }
    }
    // The event is passed on; the filter never consumes it.
    return QFrame::eventFilter(watched, event);
}
