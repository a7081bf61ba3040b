// The baseline of the start-up benchmark: the least a Qt Widgets program does to show a window. It quits
// right after its first paint, as the program does when told to by QUARROW_QUIT_AFTER_FIRST_PAINT.

#include <QApplication>
#include <QWidget>

namespace {

class QuitAfterFirstPaint : public QWidget
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (!m_painted)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        m_painted = true;
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QuitAfterFirstPaint window;
    window.resize(360, 160);
    window.show();
    return QApplication::exec();
}
