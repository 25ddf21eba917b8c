#pragma once
// An editable combo box over a list that its owner keeps (a shared reference list, a fixed pick
// list): the list is read again on reloadData() and whenever it opens, and typed text is never put
// into it by the widget. When editing ends the owner's handler decides; a handler that shows a
// modal alert takes the focus away, and that second end of editing is not reported again.

#include <QComboBox>

#include <functional>

class QStringListModel;

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);

    // The list shown; asked again by reloadData(). Without one the list is empty.
    void setItemsProvider(std::function<QStringList()> provider);
    void reloadData();
    QStringList items() const;

    QString stringValue() const;
    void setStringValue(const QString &text);

    // Completion of typed text from the list; off unless asked, so Return keeps what was typed.
    void setCompletes(bool completes);

    // Runs when the user ends editing (Return, leaving the field, or choosing from the list).
    void setEndEditingHandler(std::function<void(ComboBox *)> handler) { _endEditing = std::move(handler); }
    bool isEndingEditing() const { return _inEndEditing; }

    void showPopup() override;

signals:
    void editingEnded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void endEditing();

    QStringListModel *_model;
    std::function<QStringList()> _provider;
    std::function<void(ComboBox *)> _endEditing;
    bool _inEndEditing = false;
    bool _editing = false;
};
