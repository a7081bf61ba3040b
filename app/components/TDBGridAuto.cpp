#include "TDBGridAuto.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int kMargin = 5; // pixels over the widest text of a column

// Finds the widest of many texts without shaping each of them, in two ways:
// - A text's width is close to the sum of its characters' advances: kerning and ligatures move it by a
//   fraction of a character. So once the text with the largest sum is measured, only texts whose sum
//   comes within one average character of the widest width so far can still be wider. Texts that shape
//   differently (joining or right-to-left scripts, combining marks, surrogates, control characters) are
//   always measured.
// - Texts that differ only in their digits (numbers, dates, IDs of one format) are equally wide when the
//   digits share one advance and kern with their neighbours like "0" does; such texts are measured once.
class WidestTextFinder
{
public:
    explicit WidestTextFinder(const QFont &font)
        : m_metrics(font), m_metricsF(font), m_slack(m_metrics.averageCharWidth()), m_advances(0x10000, -1.0)
    {
        m_tabularDigits = true;
        for (char16_t digit = u'1'; digit <= u'9'; ++digit)
            m_tabularDigits = m_tabularDigits && advance(QChar(digit)) == advance(QChar(u'0'));
    }

    // The width of the widest text, or floor when none is wider.
    int widest(const QList<QString> &texts, int floor)
    {
        constexpr qreal kAlwaysMeasure = std::numeric_limits<qreal>::infinity();
        std::vector<qreal> sums(texts.size());
        qsizetype largest = -1;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            sums[i] = shapesLikeItsCharacters(texts[i]) ? sumOfAdvances(texts[i]) : kAlwaysMeasure;
            if (largest < 0 || sums[i] > sums[largest])
                largest = i;
        }
        int best = floor;
        QSet<QString> measured;
        const auto measure = [&](qsizetype i) {
            // digits stand for each other only in texts laid out character by character
            const QString key = sums[i] == kAlwaysMeasure ? texts[i] : widthKey(texts[i]);
            if (measured.contains(key))
                return;
            measured.insert(key);
            best = std::max(best, m_metrics.horizontalAdvance(texts[i]));
        };
        if (largest >= 0)
            measure(largest);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (sums[i] + m_slack >= best)
                measure(i);
        }
        return best;
    }

private:
    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
    static QChar withZero(QChar c) { return isDigit(c) ? QChar(u'0') : c; }

    // The text with its digits as "0" where that keeps its width, else the text itself.
    QString widthKey(const QString &text)
    {
        if (!m_tabularDigits || std::none_of(text.cbegin(), text.cend(), isDigit))
            return text;
        QString key = text;
        for (qsizetype i = 0; i < key.size(); ++i) {
            if (!isDigit(text[i]))
                continue;
            if ((i > 0 && !kernsLikeZero(text[i - 1], text[i])) ||
                (i + 1 < text.size() && !kernsLikeZero(text[i], text[i + 1])))
                return text;
            key[i] = u'0';
        }
        return key;
    }

    // Whether a pair with digits in it is as wide as the same pair with its digits as "0".
    bool kernsLikeZero(QChar first, QChar second)
    {
        const quint32 pair = (quint32(first.unicode()) << 16) | second.unicode();
        auto known = m_pairs.constFind(pair);
        if (known == m_pairs.cend()) {
            const QChar zeroed[] = {withZero(first), withZero(second)};
            const QChar original[] = {first, second};
            known = m_pairs.insert(pair, m_metricsF.horizontalAdvance(QString(original, 2)) ==
                                             m_metricsF.horizontalAdvance(QString(zeroed, 2)));
        }
        return *known;
    }

    qreal advance(QChar c)
    {
        qreal &known = m_advances[c.unicode()];
        if (known < 0)
            known = m_metricsF.horizontalAdvance(c);
        return known;
    }

    static bool shapesLikeItsCharacters(const QString &text)
    {
        static constexpr std::pair<char16_t, char16_t> kRanges[] = {
            {0x0020, 0x058F},                   // Latin, Greek, Cyrillic, Armenian
            {0x2010, 0x2027}, {0x2030, 0x205E}, // punctuation
            {0x2100, 0x2BFF},                   // symbols
            {0x2E80, 0x9FFF},                   // CJK, kana
            {0xAC00, 0xD7A3},                   // Hangul syllables
            {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}, // CJK compatibility, full-width forms
        };
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return !c.isMark() &&
                   std::any_of(std::begin(kRanges), std::end(kRanges), [c](const auto &range) {
                       return c.unicode() >= range.first && c.unicode() <= range.second;
                   });
        });
    }

    qreal sumOfAdvances(const QString &text)
    {
        qreal sum = 0;
        for (const QChar c : text)
            sum += advance(c);
        return sum;
    }

    QFontMetrics m_metrics;
    QFontMetricsF m_metricsF;
    int m_slack;
    std::vector<qreal> m_advances; // per character of the basic plane, -1 until measured
    bool m_tabularDigits;
    QHash<quint32, bool> m_pairs; // kernsLikeZero per pair of characters
};

} // namespace

TDBGridAuto::TDBGridAuto(QWidget *parent)
    : QTableView(parent), m_model(new QSqlQueryModel(this)), m_rows(new QSortFilterProxyModel(this))
{
    m_rows->setSourceModel(m_model);
    m_rows->setSortCaseSensitivity(Qt::CaseInsensitive); // as the databases compare text
    setModel(m_rows);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The widths leave 5 pixels over the text, less than the cell's own text margins: cut nothing off
    // and never wrap, so that the widest text stays whole on its line.
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    // titles stay in the grid's font: the view would draw them bold while a row is selected
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(kMargin);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    Q_EMIT currentRowChanged(current.row());
            });
}

void TDBGridAuto::open(DbConnection &db, const QString &sql, const QVariantMap &params)
{
    close();
    m_db = &db;
    m_sql = sql;
    m_params = params;

    const WaitCursor hourglass;
    SqlQuery statement(db, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        statement.bind(it.key(), it.value());
    statement.query().setForwardOnly(false); // the model moves back and forth in the result
    statement.exec();
    m_model->setQuery(statement.release());
    if (m_model->lastError().isValid())
        throw DbError(DbConnection::messageOf(m_model->lastError()));
    // The model reads in batches as rows come into view; the widths need every row now.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    m_open = true;

    applyColumnTitles();
    fitColumns();
    if (m_model->rowCount() > 0) {
        setCurrentIndex(m_rows->index(0, 0));
        scrollToTop();
    }
}

void TDBGridAuto::refresh()
{
    if (m_db)
        open(*m_db, m_sql, m_params);
}

void TDBGridAuto::close()
{
    m_open = false;
    m_rows->sort(-1); // back to the statement's order
    m_model->clear();
}

void TDBGridAuto::setColumnTitle(const QString &field, const QString &title)
{
    m_titles.insert(field.toLower(), title);
    applyColumnTitles();
}

void TDBGridAuto::applyColumnTitles()
{
    const QSqlRecord fields = m_model->record();
    for (int column = 0; column < fields.count(); ++column) {
        const auto title = m_titles.constFind(fields.fieldName(column).toLower());
        if (title != m_titles.cend())
            m_model->setHeaderData(column, Qt::Horizontal, *title);
    }
}

void TDBGridAuto::fitColumns()
{
    ensurePolished(); // a style sheet may still change the font
    WidestTextFinder finder(font());
    const QFontMetrics titleMetrics = horizontalHeader()->fontMetrics();
    const int rows = m_model->rowCount();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        QAbstractItemDelegate *delegate = itemDelegateForColumn(column);
        const auto *styled = qobject_cast<QStyledItemDelegate *>(delegate ? delegate : itemDelegate());
        QList<QString> texts;
        texts.reserve(rows);
        for (int row = 0; row < rows; ++row) {
            const QVariant value = m_model->data(m_model->index(row, column));
            // the text as the grid shows it (numbers and dates in the user's format)
            texts.append(styled ? styled->displayText(value, locale()) : value.toString());
        }
        const QString title = m_model->headerData(column, Qt::Horizontal).toString();
        setColumnWidth(column, finder.widest(texts, titleMetrics.horizontalAdvance(title)) + kMargin);
    }
}

int TDBGridAuto::rowCount() const
{
    return m_model->rowCount();
}

int TDBGridAuto::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int TDBGridAuto::currentSourceRow() const
{
    return currentIndex().isValid() ? m_rows->mapToSource(currentIndex()).row() : -1;
}

QSqlRecord TDBGridAuto::currentRecord() const
{
    return m_model->record(currentSourceRow());
}

QVariant TDBGridAuto::value(const QString &field) const
{
    const int column = m_model->record().indexOf(field);
    if (column < 0)
        throw DbError(tr("结果中没有列“%1”。").arg(field));
    const int row = currentSourceRow();
    return row < 0 ? QVariant() : m_model->data(m_model->index(row, column));
}
