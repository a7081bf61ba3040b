#include "TForm_Root.h"

#include "ScreenLayout.h"
#include "objects/TObj_User.h"
#include "ui/Application.h"
#include "ui/ShowHelpPage.h"
#include "util/IIF.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolButton>

namespace {

// The frame as laid out at its default size; the title strip and the rule stretch with the width,
// the help button keeps its distance to the right edge.
constexpr QSize kDefaultSize(600, 440);
constexpr QRect kTitle(8, 5, 577, 41);
constexpr QRect kRule(8, 40, 577, 9); // a band whose bottom line is drawn
constexpr QRect kHelp(559, 20, 25, 25);
const QColor kTitleColour(57, 109, 165);

QRect stretchedRight(const QRect &design, int width)
{
    return QRect(design.topLeft(),
                 QSize(std::max(0, design.width() + width - kDefaultSize.width()), design.height()));
}

} // namespace

TForm_Root::TForm_Root(DbConnection &connection, const QString &helpPage, QWidget *parent)
    : QWidget(parent), m_helpPage(helpPage), m_user(std::make_unique<TObj_User>(connection))
{
    setObjectName(QStringLiteral("Form_Root"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kDefaultSize);

    Bevel_Frame = new QFrame(this);
    Bevel_Frame->setObjectName(QStringLiteral("Bevel_Frame"));
    Bevel_Frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel_Frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    Bevel_Frame->hide();

    Label_Title = new QLabel(this);
    Label_Title->setObjectName(QStringLiteral("Label_Title"));
    Label_Title->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("幼圆"));
    titleFont.setPixelSize(32);
    titleFont.setBold(true);
    Label_Title->setFont(titleFont);
    Label_Title->setAutoFillBackground(true);
    QPalette titlePalette = Label_Title->palette();
    titlePalette.setColor(QPalette::Window, kTitleColour);
    titlePalette.setColor(QPalette::WindowText, Qt::black);
    Label_Title->setPalette(titlePalette);

    titleRule = new QFrame(this);
    titleRule->setObjectName(QStringLiteral("Bevel1"));
    titleRule->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    FlatSpeedButton_Help = new QToolButton(this);
    FlatSpeedButton_Help->setObjectName(QStringLiteral("FlatSpeedButton_Help"));
    FlatSpeedButton_Help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    FlatSpeedButton_Help->setText(QStringLiteral("?"));
    FlatSpeedButton_Help->setAutoRaise(true);
    FlatSpeedButton_Help->setFocusPolicy(Qt::NoFocus);
    FlatSpeedButton_Help->setAccessibleName(tr("帮助"));
    FlatSpeedButton_Help->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid transparent; background: transparent; }"
                       "QToolButton:hover, QToolButton:pressed { border-color: rgb(57, 109, 165); }"));

    m_content = new QWidget(this);
    layOutFrame();

    connect(FlatSpeedButton_Help, &QToolButton::clicked, this, &TForm_Root::FlatSpeedButton_HelpClick);

    m_user->ObjID = m_environ.GetUser();
    m_user->Open(); // a failure has shown its box; the screen opens all the same
    // the screen's writes are made on behalf of the user as stored; ObjID may move to other accounts
    m_user->ActingUser = m_user->ObjID;
    m_layout = std::make_unique<ScreenLayout>(*this, m_user->ActingUser);
}

TForm_Root::~TForm_Root() = default;

QVariant TForm_Root::IIF(bool condition, const QVariant &whenTrue, const QVariant &whenFalse)
{
    return ::IIF(condition, whenTrue, whenFalse);
}

bool TForm_Root::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        attachToSubWindow();
    return QWidget::event(event);
}

QSize TForm_Root::minimumSizeHint() const
{
    // the screen's own controls under the title strip, which needs room for its help button
    const QSize content = m_content->minimumSizeHint();
    const int frame = Bevel_Frame->frameWidth();
    return QSize(std::max(content.width() + 2 * frame, kDefaultSize.width() - kHelp.left()),
                 kRule.bottom() + 1 + std::max(content.height(), 0) + frame);
}

void TForm_Root::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // the screen is shown before its sub-window, which the area then places unless it was moved
    if (m_subWindow && !m_layoutRestored) {
        m_layoutRestored = true;
        m_layout->restore(*m_subWindow);
    }
    // Arranging the windows must not squeeze a screen below what its controls need.
    setMinimumSize(minimumSizeHint());
    if (m_subWindow)
        m_subWindow->setMinimumSize(m_subWindow->minimumSizeHint());
    Label_Title->setText(windowTitle());
    updateFrameBevel();
}

void TForm_Root::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutFrame();
}

void TForm_Root::saveLayout()
{
    if (!m_subWindow || !m_layoutRestored || m_layoutSaved)
        return;
    m_layoutSaved = true;
    // a settings file that cannot be written is shown, and the screen closes all the same
    Application::Guarded(this, [this] { m_layout->save(*m_subWindow); });
}

void TForm_Root::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        saveLayout();
    // A screen's own close command closes only this widget: take the sub-window along, or the area
    // would keep an empty frame. When the sub-window is what closes, it is closing already and this
    // returns at once.
    if (event->isAccepted() && m_subWindow)
        m_subWindow->close();
}

void TForm_Root::FlatSpeedButton_HelpClick()
{
    ShowHelpPage(m_helpPage);
}

void TForm_Root::attachToSubWindow()
{
    if (m_subWindow)
        disconnect(m_subWindow, nullptr, this, nullptr);
    m_subWindow = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (m_subWindow) {
        m_subWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_subWindow, &QMdiSubWindow::windowStateChanged, this, &TForm_Root::updateFrameBevel);
    }
    updateFrameBevel();
}

void TForm_Root::updateFrameBevel()
{
    Bevel_Frame->setVisible(m_subWindow && m_subWindow->isMaximized());
}

void TForm_Root::layOutFrame()
{
    Bevel_Frame->setGeometry(rect());
    Label_Title->setGeometry(stretchedRight(kTitle, width()));
    // a sunken line drawn along the bottom of the rule's band
    const QRect band = stretchedRight(kRule, width());
    titleRule->setGeometry(band.left(), band.bottom() - 1, band.width(), 2);
    FlatSpeedButton_Help->setGeometry(kHelp.translated(width() - kDefaultSize.width(), 0));
    const int frame = Bevel_Frame->frameWidth();
    m_content->setGeometry(frame, kRule.bottom() + 1, std::max(0, width() - 2 * frame),
                           std::max(0, height() - kRule.bottom() - 1 - frame));
}
