#pragma once
// An editable combo box over a list that its owner keeps (a shared reference list, a fixed pick
// list), either read again on reloadData() and whenever it opens, or followed live as a model. The
// text it shows belongs to the form: typed text is never put into the list by the widget, and no
// change of the list (growing, shrinking, re-sorting, replacing it whole) changes what it shows.
// When editing ends the owner's handler decides; a handler that shows a modal alert takes the focus
// away, and that second end of editing is not reported again.

#include <QComboBox>

#include <functional>

class QAbstractItemModel;
class QStringListModel;

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);

    // The list shown, copied from the provider by reloadData(). Without one the list is empty.
    void setItemsProvider(std::function<QStringList()> provider);
    // A list shown as it stands, followed at once whenever its owner changes it; reloadData() then
    // reads nothing. The owner keeps the model alive as long as the combo box.
    void setItemsModel(QAbstractItemModel *list);
    void reloadData();
    QStringList items() const;

    QString stringValue() const;
    void setStringValue(const QString &text);

    // Completion of typed text from the list in a popup, letter case as typed; off unless asked, so that
    // Return keeps what was typed.
    void setCompletes(bool completes);

    // Which ends of editing reach the handler: by default those after the user typed, chose from the list
    // or pressed Return; with AfterAnyChange also every end the line edit reports, which includes the
    // first leave after code set the text (a value loaded into the form).
    enum class EndEditing { AfterUserEdit, AfterAnyChange };
    // Runs when editing ends (Return, leaving the field, or choosing from the list).
    void setEndEditingHandler(std::function<void(ComboBox *)> handler,
                              EndEditing reported = EndEditing::AfterUserEdit);
    bool isEndingEditing() const { return _inEndEditing; }

    void showPopup() override;

signals:
    void editingEnded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void endEditing();
    void followShownText(QAbstractItemModel *list);

    QStringListModel *_model;   // the provider's copy; kept while another list is shown
    QAbstractItemModel *_followed = nullptr;
    QString _keptText;
    std::function<QStringList()> _provider;
    std::function<void(ComboBox *)> _endEditing;
    EndEditing _reported = EndEditing::AfterUserEdit;
    bool _inEndEditing = false;
    bool _editing = false;
};
