#include "TDBGridAuto.h"

#include "UserColumnWidths.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLocale>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

constexpr int kMargin = 5; // pixels over the widest text of a column

// A value per character of the basic plane, kept in pages of 256 characters made as the first character
// of a page comes: texts use few scripts, and a grid with a handful of rows opens on every keystroke.
template <class T> class CharTable
{
public:
    explicit CharTable(const T &initial) : m_initial(initial) {}

    T &operator[](QChar c)
    {
        std::unique_ptr<Page> &page = m_pages[c.unicode() >> 8];
        if (!page) {
            page = std::make_unique<Page>();
            page->fill(m_initial);
        }
        return (*page)[c.unicode() & 0xFF];
    }

private:
    using Page = std::array<T, 256>;
    T m_initial;
    std::array<std::unique_ptr<Page>, 256> m_pages;
};

// Measures texts in one font. Shaping a text is slow, so it also offers two cheap stand-ins for a width:
// - A text's width is close to the sum of its characters' advances: kerning and ligatures move it by a
//   fraction of a character (the slack). Texts that shape differently (joining or right-to-left scripts,
//   combining marks, surrogates, control characters) have no such sum.
// - Texts that differ only in their digits (numbers, dates, IDs of one format) are equally wide when the
//   digits share one advance and kern with their neighbours like "0" does; such texts share a width key.
// What it learns about characters and pairs is kept in tables indexed by character: it is asked once per
// cell.
class TextWidths
{
public:
    static constexpr qreal kNoSum = std::numeric_limits<qreal>::infinity();

    explicit TextWidths(const QFont &font)
        : m_metrics(font), m_metricsF(font), m_slack(m_metrics.averageCharWidth()), m_advances(kUnknown),
          m_digitPairs(DigitPairs())
    {
        m_tabularDigits = true;
        for (char16_t digit = u'1'; digit <= u'9'; ++digit)
            m_tabularDigits = m_tabularDigits && advance(QChar(digit)) == advance(QChar(u'0'));
    }

    int width(const QString &text) const { return m_metrics.horizontalAdvance(text); }
    int slack() const { return m_slack; }

    // kNoSum for a text that does not shape like its characters
    qreal sumOfAdvances(const QString &text)
    {
        qreal sum = 0;
        for (const QChar c : text)
            sum += advance(c);
        return sum;
    }

    // The text with its digits as "0" where that keeps its width, else the text itself.
    QString widthKey(const QString &text)
    {
        if (!m_tabularDigits)
            return text;
        QString key = text; // shared until the first digit is written
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (!isDigit(text[i]))
                continue;
            if ((i > 0 && !kernsLikeZero(text[i - 1], text[i])) ||
                (i + 1 < text.size() && !kernsLikeZero(text[i], text[i + 1])))
                return text;
            key[i] = u'0';
        }
        return key;
    }

private:
    static constexpr qreal kUnknown = -1;

    // One bit per digit: whether the pair of a character with that digit was measured, and whether it is
    // as wide as with "0".
    struct Pairs
    {
        quint16 known = 0;
        quint16 alike = 0;
    };
    struct DigitPairs
    {
        Pairs beforeDigit; // (character, digit), two digits included
        Pairs afterDigit;  // (digit, character)
    };

    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
    static QChar withZero(QChar c) { return isDigit(c) ? QChar(u'0') : c; }

    // Whether a pair with digits in it is as wide as the same pair with its digits as "0".
    bool kernsLikeZero(QChar first, QChar second)
    {
        // filed under the character before a digit, or under the character after a digit otherwise
        const bool digitSecond = isDigit(second);
        Pairs &pairs = digitSecond ? m_digitPairs[first].beforeDigit : m_digitPairs[second].afterDigit;
        const auto bit = quint16(1u << ((digitSecond ? second : first).unicode() - u'0'));
        if (!(pairs.known & bit)) {
            const QChar original[] = {first, second};
            const QChar zeroed[] = {withZero(first), withZero(second)};
            pairs.known |= bit;
            if (m_metricsF.horizontalAdvance(QString(original, 2)) ==
                m_metricsF.horizontalAdvance(QString(zeroed, 2)))
                pairs.alike |= bit;
        }
        return pairs.alike & bit;
    }

    qreal advance(QChar c)
    {
        qreal &known = m_advances[c];
        if (known == kUnknown)
            known = shapesAlone(c) ? m_metricsF.horizontalAdvance(c) : kNoSum;
        return known;
    }

    static bool shapesAlone(QChar c)
    {
        static constexpr std::pair<char16_t, char16_t> kRanges[] = {
            {0x0020, 0x058F},                   // Latin, Greek, Cyrillic, Armenian
            {0x2010, 0x2027}, {0x2030, 0x205E}, // punctuation
            {0x2100, 0x2BFF},                   // symbols
            {0x2E80, 0x9FFF},                   // CJK, kana
            {0xAC00, 0xD7A3},                   // Hangul syllables
            {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}, // CJK compatibility, full-width forms
        };
        return !c.isMark() && std::any_of(std::begin(kRanges), std::end(kRanges), [c](const auto &range) {
            return c.unicode() >= range.first && c.unicode() <= range.second;
        });
    }

    QFontMetrics m_metrics;
    QFontMetricsF m_metricsF;
    int m_slack;
    bool m_tabularDigits;
    CharTable<qreal> m_advances; // kUnknown until asked, kNoSum if not alone
    CharTable<DigitPairs> m_digitPairs;
};

// The widest of a column's texts, given one at a time, without shaping most of them: a text whose sum of
// advances falls short of the widest width measured so far by more than the slack is dropped at once.
// The others wait, and are settled a batch at a time: the one with the largest sum first, as it most
// likely is the widest and so rules out the rest of the batch; texts of one width key are measured once.
class WidestText
{
public:
    WidestText(TextWidths &widths, int floor) : m_widths(&widths), m_widest(floor) {}

    void add(const QString &text)
    {
        const qreal sum = m_widths->sumOfAdvances(text);
        if (sum + m_widths->slack() < m_widest)
            return;
        if (!m_waiting.empty() && m_waiting.back().sum == sum && m_waiting.back().text == text)
            return; // a run of one value, as in a column of units or currencies
        m_waiting.push_back({sum, text});
        if (m_waiting.size() == kBatch)
            settle();
    }

    // The width of the widest text, or the floor when none is wider.
    int widest()
    {
        settle();
        return m_widest;
    }

private:
    static constexpr size_t kBatch = 1024;

    struct Candidate
    {
        qreal sum;
        QString text;
    };

    void settle()
    {
        if (m_waiting.empty())
            return;
        measure(*std::max_element(m_waiting.cbegin(), m_waiting.cend(),
                                  [](const Candidate &a, const Candidate &b) { return a.sum < b.sum; }));
        for (const Candidate &candidate : m_waiting) {
            if (candidate.sum + m_widths->slack() >= m_widest)
                measure(candidate);
        }
        m_waiting.clear();
    }

    void measure(const Candidate &candidate)
    {
        // digits stand for each other only in texts laid out character by character
        const qsizetype known = m_measured.size();
        m_measured.insert(candidate.sum == TextWidths::kNoSum ? candidate.text
                                                              : m_widths->widthKey(candidate.text));
        if (m_measured.size() > known)
            m_widest = std::max(m_widest, m_widths->width(candidate.text));
    }

    TextWidths *m_widths;
    int m_widest;
    std::vector<Candidate> m_waiting;
    QSet<QString> m_measured; // width keys
};

// Fits the grid's columns to the texts they show, fed a row at a time.
class ColumnFit
{
    Q_DISABLE_COPY_MOVE(ColumnFit) // the columns point at m_widths

public:
    ColumnFit(const QTableView &grid, const QSqlQueryModel &model)
        : m_widths(grid.font()), m_locale(grid.locale())
    {
        const QFontMetrics titles = grid.horizontalHeader()->fontMetrics();
        for (int column = 0; column < model.columnCount(); ++column) {
            QAbstractItemDelegate *delegate = grid.itemDelegateForColumn(column);
            const auto *styled =
                qobject_cast<QStyledItemDelegate *>(delegate ? delegate : grid.itemDelegate());
            const QString title = model.headerData(column, Qt::Horizontal).toString();
            m_columns.push_back({styled, styled && typeid(*styled) == typeid(QStyledItemDelegate),
                                 WidestText(m_widths, titles.horizontalAdvance(title))});
        }
    }

    // Adds the texts of the row on which the query stands.
    void add(const QSqlQuery &row)
    {
        for (int column = 0; column < int(m_columns.size()); ++column) {
            Column &fit = m_columns[size_t(column)];
            const QVariant value = row.value(column);
            // a plain delegate shows text as it is, but for its line breaks: no copy needed
            if (fit.textAsItIs && value.typeId() == QMetaType::QString) {
                const QString &text = *static_cast<const QString *>(value.constData());
                if (!text.contains(u'\n')) {
                    fit.widest.add(text);
                    continue;
                }
            }
            // the text as the grid shows it (numbers and dates in the user's format)
            fit.widest.add(fit.delegate ? fit.delegate->displayText(value, m_locale) : value.toString());
        }
    }

    int width(int column) { return m_columns[size_t(column)].widest.widest() + kMargin; }

private:
    struct Column
    {
        const QStyledItemDelegate *delegate;
        bool textAsItIs; // displayText of a string is the string itself
        WidestText widest;
    };

    TextWidths m_widths;
    QLocale m_locale;
    std::vector<Column> m_columns;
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
    setTabKeyNavigation(false); // read-only rows: Tab goes on to the next control, the arrows move here
    // The widths leave 5 pixels over the text, less than the cell's own text margins: cut nothing off
    // and never wrap, so that the widest text stays whole on its line.
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    // titles stay in the grid's font: the view would draw them bold while a row is selected
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(kMargin);
    m_userWidths = UserColumnWidths::of(horizontalHeader());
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
    applyColumnTitles();
    fetchAndFitColumns();
    m_open = true;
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

// The model reads in batches as rows come into view; the widths need every row now. Each batch is
// measured as soon as it is read, row by row, while its values are still in the processor's cache; a
// driver that holds the whole result converts each value once.
void TDBGridAuto::fetchAndFitColumns()
{
    ensurePolished(); // a style sheet may still change the font
    ColumnFit fit(*this, *m_model);
    QSqlQuery rows = m_model->query(); // the model's own result: it seeks before each read of its own
    int row = 0;
    for (;;) {
        for (; row < m_model->rowCount(); ++row) {
            rows.seek(row);
            fit.add(rows);
        }
        if (!m_model->canFetchMore())
            break;
        m_model->fetchMore();
    }
    for (int column = 0; column < m_model->columnCount(); ++column)
        setColumnWidth(column, m_userWidths->widthOr(column, fit.width(column)));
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
