#pragma once

#include <cstdint>
#include <vector>

#include "core/address_book_file.h"
#include "ui/dialogs/app_dialog.h"

class QCalendarWidget;
class QLineEdit;
class QTableWidget;

namespace tarveny {

// "Address Book": the e-card contacts of "address.txt" in a list with the columns
// "Selected", "Name", "Email address", "Birthday(mm/dd/yyyy)" and "Reminder". A click on a
// cell toggles a mark or edits the cell in place (an edit, or a month calendar for the
// birthday); a click on a header marks or clears every row under "Selected" and sorts by
// the others. "Insert" chooses up to six marked contacts and ends with IDOK. The file is
// written again, in list order, when the dialog goes.
class CAddressBookDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 267;
    static constexpr int32_t kListId = 1273;
    static constexpr int32_t kInsertButtonId = 1274;
    static constexpr int32_t kAddButtonId = 1276;
    static constexpr int32_t kRemoveButtonId = 1181;
    static constexpr int32_t kCellEditId = 1277;
    static constexpr int32_t kCalendarId = 1278;
    enum Column { kSelectedColumn, kNameColumn, kEmailColumn, kBirthdayColumn, kReminderColumn };
    // The most contacts an e-card goes to.
    static constexpr size_t kMaxChosenContacts = 6;

    explicit CAddressBookDlg(QWidget* owner);
    // The same on another file (the gallery's sample book).
    CAddressBookDlg(QWidget* owner, AddressBookFile book);
    ~CAddressBookDlg() override;

    // After IDOK: the marked contacts, in list order, at most kMaxChosenContacts.
    const std::vector<AddressBookContact>& GetChosenContacts() const { return chosen_; }

    QTableWidget* GetContactList() const { return list_; }
    QLineEdit* GetCellEdit() const { return cellEdit_; }
    QCalendarWidget* GetCalendar() const { return calendar_; }

    void OnCommand(int32_t id, int32_t code) override;
    // Ends editing in place: the edit's text or the calendar's date goes into its cell.
    void Apply() override;
    void UpdateControls() override;

    // The list's reactions to clicks, as the list's signals call them.
    void OnCellClicked(int32_t row, int32_t column);
    void OnHeaderClicked(int32_t column);

protected:
    bool OnInitDialog() override;

private:
    struct Row {
        AddressBookContact contact;
        bool selected = false;
    };

    void SetUpList();
    void SetUpEditors();
    bool ReadBook();
    void SaveBook();
    std::vector<Row> ListRows() const;
    void FillList(const std::vector<Row>& rows);
    void SetRow(int32_t row, const Row& content);
    void SortBy(int32_t column);
    void ToggleMark(int32_t row, int32_t column);
    void EditCell(int32_t row, int32_t column);
    void PickDate(int32_t row);
    void AddContact();
    void RemoveHighlightedContacts();
    void InsertMarkedContacts();

    AddressBookFile book_;
    bool bookRead_ = false;
    QTableWidget* list_ = nullptr;
    QLineEdit* cellEdit_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    // The cell edited in place; -1 when none.
    int32_t editRow_ = -1;
    int32_t editColumn_ = -1;
    std::vector<AddressBookContact> chosen_;
};

}  // namespace tarveny
