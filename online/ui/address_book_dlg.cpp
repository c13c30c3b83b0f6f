/*
 * Shows the contacts of an address book in a table and lets the user change, sort, mark and remove
 * them there. While the dialog is open, the cell texts are the working copy: sorting, saving and
 * choosing all rebuild the contacts from them. One cell at a time can be edited in place, under an
 * edit or a calendar, and its value reaches the table only through Apply, which therefore runs
 * before clicks, button commands and the final save are handled. The book is written back on
 * destruction, but only if it was read.
 */
#include "online/ui/address_book_dlg.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/prompt_service.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kAddressBookHelpContext = 15;
constexpr uint32_t kAddressBookBackground = 0xFFFFFE;
// Both the visible tick and the stored state: ListRows and UpdateControls compare a cell's text
// with it, and an unmarked cell is empty.
constexpr char kAddressBookMark[] = "v";
constexpr char kAddressBookNewName[] = "<New>";
constexpr char kAddressBookDefaultBirthday[] = "01/01/1985";
constexpr int kAddressBookFirstYear = 1900;
constexpr HoverButtonLook kAddressBookButtons[] = {
    {CAddressBookDlg::kInsertButtonId, 273, "Insert selected contact to ecard recipient list"},
    {CAddressBookDlg::kAddButtonId, 270, "Add new contact"},
    {CAddressBookDlg::kRemoveButtonId, 271, "Remove selected contacts"},
    {IDCANCEL, 189, "Close"},
};

struct AddressBookColumn {
    const char* title;
    int width;
};
// Indexed by column number, so the order must match the Column enum.
constexpr AddressBookColumn kAddressBookColumns[] = {
    {"Selected", 80}, {"Name", 150}, {"Email address", 150}, {"Birthday(mm/dd/yyyy)", 130},
    {"Reminder", 70}};

// The list's strings are UTF-8 on the way in, and toStdString gives UTF-8 back, so names outside
// ASCII survive the trip through the table.
QString AddressBookText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The calendar's date of a birthday "month/day/year": a year below 1900 is counted from 1900
// ("85" is 1985); a birthday that is no date opens the default one.
QDate BirthdayDate(const std::string& birthday) {
    int month = 0;
    int day = 0;
    int year = 0;
    // All three numbers must be read and must form a real day. "2/30/85" gives month 2, day 30 and
    // year 1985, which QDate rejects, so the default is returned.
    if (std::sscanf(birthday.c_str(), "%d/%d/%d", &month, &day, &year) == 3) {
        const QDate date(year < kAddressBookFirstYear ? year + kAddressBookFirstYear : year, month,
                         day);
        if (date.isValid()) {
            return date;
        }
    }
    return QDate(1985, 1, 1);
}

// Writes no leading zeros: the "01/01/1985" of a new contact comes back from the calendar as
// "1/1/1985".
std::string BirthdayText(const QDate& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%d/%d/%d", date.month(), date.day(), date.year());
    return text;
}

}  // namespace

CAddressBookDlg::CAddressBookDlg(QWidget* owner) : CAddressBookDlg(owner, AddressBookFile()) {}

CAddressBookDlg::CAddressBookDlg(QWidget* owner, AddressBookFile book)
    : CAppDialog(kTemplateId, owner, kAddressBookBackground), book_(std::move(book)) {
    SetCaption("Address Book");
    SetHelpContext(kAddressBookHelpContext);
}

// Whatever ends the dialog, the list is kept.
CAddressBookDlg::~CAddressBookDlg() {
    // Without a successful read the table is empty and must not replace the file. Apply comes
    // first because SaveBook sees only the cells, not an edit still open over one of them.
    if (bookRead_) {
        Apply();
        SaveBook();
    }
}

bool CAddressBookDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    AttachHoverButtons(kAddressBookButtons);
    // The table has to exist before ReadBook fills it, and the editors before the first click can
    // need them.
    SetUpList();
    SetUpEditors();
    if (!ReadBook()) {
        // Closing must not write an empty book over the one that could not be read.
        Prompt({PromptKind::Error, "Unable to read the address book!"});
        EndDialog(IDCANCEL);
        return true;
    }
    UpdateControls();
    return true;
}

void CAddressBookDlg::SetUpList() {
    list_ = Attach(kListId, new QTableWidget(0, static_cast<int>(std::size(kAddressBookColumns))));
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The table's own editing stays off; clicks open the dialog's edit or calendar instead.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    QHeaderView* header = list_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    for (int column = 0; column < static_cast<int>(std::size(kAddressBookColumns)); ++column) {
        list_->setHorizontalHeaderItem(
            column, new QTableWidgetItem(QString::fromLatin1(kAddressBookColumns[column].title)));
        list_->setColumnWidth(column, kAddressBookColumns[column].width);
    }
    QObject::connect(list_, &QTableWidget::cellClicked, this,
                     [this](int row, int column) { OnCellClicked(row, column); });
    QObject::connect(header, &QHeaderView::sectionClicked, this,
                     [this](int column) { OnHeaderClicked(column); });
    // The Remove button depends on the highlighted rows, which can also change from the keyboard
    // without a cell click.
    QObject::connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { UpdateControls(); });
    // An editor left behind by a scroll would cover another cell.
    for (QScrollBar* bar : {list_->verticalScrollBar(), list_->horizontalScrollBar()}) {
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this] { ApplyAndUpdate(); });
    }
}

void CAddressBookDlg::SetUpEditors() {
    cellEdit_ = qobject_cast<QLineEdit*>(GetDlgItem(kCellEditId));
    // Enter ends the editing even when the dialog's key handling passes the key on.
    QObject::connect(cellEdit_, &QLineEdit::returnPressed, this, [this] { ApplyAndUpdate(); });
    calendar_ = Attach(kCalendarId, new QCalendarWidget);
    calendar_->hide();
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Picking a day ends the editing, as Enter does.
    QObject::connect(calendar_, &QCalendarWidget::clicked, this, [this] { ApplyAndUpdate(); });
    QObject::connect(calendar_, &QCalendarWidget::activated, this, [this] { ApplyAndUpdate(); });
}

// An absent result means the read failed; an empty book is a success and may be saved later. Marks
// under "Selected" are not part of a contact, so they start cleared. The sort by name also sets
// the order in which the file is written, unless the user sorts or adds rows afterwards.
bool CAddressBookDlg::ReadBook() {
    const std::optional<std::vector<AddressBookContact>> contacts = book_.Read();
    if (!contacts) {
        return false;
    }
    std::vector<Row> rows;
    rows.reserve(contacts->size());
    for (const AddressBookContact& contact : *contacts) {
        rows.push_back({contact, false});
    }
    FillList(rows);
    SortBy(kNameColumn);
    bookRead_ = true;
    return true;
}

// Keeps only the contact of each row; the "Selected" marks are dropped.
void CAddressBookDlg::SaveBook() {
    std::vector<AddressBookContact> contacts;
    for (Row& row : ListRows()) {
        contacts.push_back(std::move(row.contact));
    }
    if (!book_.Write(contacts)) {
        Prompt({PromptKind::Error, "Unable to save the address book!"});
    }
}

// Turns the cells back into rows. A cell without an item reads as empty text, and a mark column
// counts as set only when its text is exactly the mark.
std::vector<CAddressBookDlg::Row> CAddressBookDlg::ListRows() const {
    const auto cell = [this](int row, int column) {
        const QTableWidgetItem* item = list_->item(row, column);
        return item != nullptr ? item->text().toStdString() : std::string();
    };
    std::vector<Row> rows;
    for (int row = 0; row < list_->rowCount(); ++row) {
        rows.push_back({{cell(row, kNameColumn), cell(row, kEmailColumn),
                         cell(row, kBirthdayColumn), cell(row, kReminderColumn) == kAddressBookMark},
                        cell(row, kSelectedColumn) == kAddressBookMark});
    }
    return rows;
}

void CAddressBookDlg::FillList(const std::vector<Row>& rows) {
    // The selection belongs to row positions, not contacts. Kept across a sort, it would highlight
    // other people, and Remove would then delete them.
    list_->clearSelection();
    list_->setRowCount(static_cast<int>(rows.size()));
    for (size_t row = 0; row < rows.size(); ++row) {
        SetRow(static_cast<int32_t>(row), rows[row]);
    }
}

void CAddressBookDlg::SetRow(int32_t row, const Row& content) {
    const auto setCell = [this, row](int column, const std::string& text) {
        auto* item = new QTableWidgetItem(AddressBookText(text));
        if (column == kSelectedColumn || column == kReminderColumn) {
            item->setTextAlignment(Qt::AlignCenter);
        }
        // The table owns the item and deletes the one it replaces, so an item pointer must not be
        // held across a refill.
        list_->setItem(row, column, item);
    };
    setCell(kSelectedColumn, content.selected ? kAddressBookMark : "");
    setCell(kNameColumn, content.contact.name);
    setCell(kEmailColumn, content.contact.email);
    setCell(kBirthdayColumn, content.contact.birthday);
    setCell(kReminderColumn, content.contact.remind ? kAddressBookMark : "");
}

void CAddressBookDlg::OnCommand(int32_t id, int32_t code) {
    if (code == BN_CLICKED &&
        (id == kInsertButtonId || id == kAddButtonId || id == kRemoveButtonId)) {
        // The open edit is stored before rows move. With an edit on row 3, adding a contact at the
        // top shifts that contact to row 4, and a later Apply would write the text into its
        // neighbour.
        Apply();
        if (id == kInsertButtonId) {
            InsertMarkedContacts();
        } else if (id == kAddButtonId) {
            AddContact();
        } else {
            RemoveHighlightedContacts();
        }
        UpdateControls();
        return;
    }
    CAppDialog::OnCommand(id, code);
}

void CAddressBookDlg::Apply() {
    CAppDialog::Apply();
    if (editRow_ < 0 || list_ == nullptr) {
        return;
    }
    // Cleared first: hiding the edit takes its focus, which applies once more.
    const int32_t row = std::exchange(editRow_, -1);
    const int32_t column = std::exchange(editColumn_, -1);
    calendar_->hide();
    cellEdit_->hide();
    // Hidden editors keep their values, so they can still be read here. The column tells which of
    // the two was in use.
    if (QTableWidgetItem* item = list_->item(row, column)) {
        item->setText(column == kBirthdayColumn
                          ? AddressBookText(BirthdayText(calendar_->selectedDate()))
                          : cellEdit_->text());
    }
}

void CAddressBookDlg::UpdateControls() {
    CAppDialog::UpdateControls();
    // Controls may be updated before the list is set up.
    if (list_ == nullptr) {
        return;
    }
    bool anyMarked = false;
    for (int row = 0; row < list_->rowCount() && !anyMarked; ++row) {
        const QTableWidgetItem* item = list_->item(row, kSelectedColumn);
        anyMarked = item != nullptr && item->text() == QLatin1String(kAddressBookMark);
    }
    // Two different notions of chosen: Insert needs a mark under "Selected", Remove needs
    // highlighted rows.
    EnableDlgItem(kInsertButtonId, anyMarked);
    EnableDlgItem(kRemoveButtonId, list_->selectionModel()->hasSelection());
}

void CAddressBookDlg::OnCellClicked(int32_t row, int32_t column) {
    // Only one cell position is remembered, so the previous edit has to be stored before another
    // begins.
    Apply();
    switch (column) {
        case kSelectedColumn:
        case kReminderColumn:
            ToggleMark(row, column);
            break;
        case kNameColumn:
        case kEmailColumn:
            EditCell(row, column);
            break;
        case kBirthdayColumn:
            PickDate(row);
            break;
        default:
            break;
    }
    UpdateControls();
}

void CAddressBookDlg::OnHeaderClicked(int32_t column) {
    Apply();
    if (column == kSelectedColumn) {
        std::vector<Row> rows = ListRows();
        // The first row decides for the whole list: if it is marked, all are cleared, otherwise
        // all are marked. Marks of "", "v", "" thus become three marks. The empty test guards
        // front().
        const bool mark = !rows.empty() && !rows.front().selected;
        for (Row& row : rows) {
            row.selected = mark;
        }
        FillList(rows);
    } else {
        SortBy(column);
    }
    UpdateControls();
}

// Ascending byte order of the column's UTF-8 text; equal rows keep their order.
void CAddressBookDlg::SortBy(int32_t column) {
    std::vector<Row> rows = ListRows();
    // Mark columns sort by their text, so unmarked rows ("") come before marked ones ("v").
    const auto key = [column](const Row& row) -> std::string {
        switch (column) {
            case kNameColumn:
                return row.contact.name;
            case kEmailColumn:
                return row.contact.email;
            case kBirthdayColumn:
                return row.contact.birthday;
            case kReminderColumn:
                return row.contact.remind ? kAddressBookMark : "";
            default:
                return row.selected ? kAddressBookMark : "";
        }
    };
    // Stability lets sorts build on each other: by email, then by name, leaves people of the same
    // name in email order. Byte order puts "B" before "a".
    std::stable_sort(rows.begin(), rows.end(),
                     [&key](const Row& a, const Row& b) { return key(a) < key(b); });
    FillList(rows);
}

void CAddressBookDlg::ToggleMark(int32_t row, int32_t column) {
    // No null test is needed as long as rows are filled through SetRow, which puts an item in all
    // five columns.
    QTableWidgetItem* item = list_->item(row, column);
    const bool marked = item->text() == QLatin1String(kAddressBookMark);
    item->setText(marked ? QString() : QString::fromLatin1(kAddressBookMark));
}

// The edit covers the cell and starts with its text.
void CAddressBookDlg::EditCell(int32_t row, int32_t column) {
    QTableWidgetItem* item = list_->item(row, column);
    // Scrolling comes before the cell is measured, and before editRow_ is set, since a scroll ends
    // any edit in progress.
    list_->scrollToItem(item);
    const QRect cell = list_->visualItemRect(item);
    // The item's rectangle is relative to the table's viewport, while the edit is placed in the
    // dialog's coordinates.
    cellEdit_->setGeometry(QRect(list_->viewport()->mapTo(this, cell.topLeft()), cell.size()));
    cellEdit_->setText(item->text());
    editRow_ = row;
    editColumn_ = column;
    cellEdit_->show();
    cellEdit_->raise();
    cellEdit_->setFocus();
    cellEdit_->selectAll();
}

// The calendar opens at the cell's top left, moved up and left as far as the dialog needs.
void CAddressBookDlg::PickDate(int32_t row) {
    QTableWidgetItem* item = list_->item(row, kBirthdayColumn);
    list_->scrollToItem(item);
    const QDate date = BirthdayDate(item->text().toStdString());
    calendar_->setSelectedDate(date);
    calendar_->setCurrentPage(date.year(), date.month());
    const QSize size = calendar_->sizeHint().expandedTo(calendar_->size());
    QPoint corner = list_->viewport()->mapTo(this, list_->visualItemRect(item).topLeft());
    // In a dialog 600 wide, a calendar 250 wide for a cell at 400 moves to 350. If the calendar is
    // wider than the dialog, the limit turns negative and 0 wins.
    corner.setX(std::max(0, std::min(corner.x(), width() - size.width())));
    corner.setY(std::max(0, std::min(corner.y(), height() - size.height())));
    calendar_->setGeometry(QRect(corner, size));
    editRow_ = row;
    editColumn_ = kBirthdayColumn;
    calendar_->show();
    calendar_->raise();
    calendar_->setFocus();
}

void CAddressBookDlg::AddContact() {
    // A new row has no items until SetRow fills it. It stays on top until the next sort.
    list_->insertRow(0);
    SetRow(0, {{kAddressBookNewName, kAddressBookNewName, kAddressBookDefaultBirthday, false},
               false});
}

void CAddressBookDlg::RemoveHighlightedContacts() {
    std::vector<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // Sorting through reverse iterators gives descending order. For rows 1 and 3, row 3 goes
    // first; removing 1 first would move the other to 2 and the wrong contact would be deleted.
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows) {
        list_->removeRow(row);
    }
}

void CAddressBookDlg::InsertMarkedContacts() {
    chosen_.clear();
    for (const Row& row : ListRows()) {
        if (!row.selected) {
            continue;
        }
        // Reached only by a marked row beyond the limit: with seven marks, six are taken, the
        // seventh brings the message, and the dialog still ends with IDOK. List order decides who
        // is kept, so sorting first changes the choice.
        if (chosen_.size() == kMaxChosenContacts) {
            Prompt({PromptKind::Error, "You can choose maximum 6 emails for each sending ecard! "
                                       "Only the first 6 will be choosen"});
            break;
        }
        chosen_.push_back(row.contact);
    }
    EndDialog(IDOK);
}

}  // namespace tarveny
