#include "gui/settings/ListWindow.h"

#include "ui_ListWindow.h"

#include "core/data/DataSource.h"
#include "core/data/SharedData.h"
#include "core/data/TableDataSet.h"
#include "gui/app/ProgramWindows.h"

#include <QHeaderView>

namespace orv {

ListWindow::ListWindow(List list, ProgramWindows& windows, QWidget* parent)
    : ProgramWindow(windows, parent),
      m_list(list),
      m_ui(std::make_unique<Ui::ListWindow>()),
      m_table(list == List::Colors ? windows.data().colors() : windows.data().models()),
      m_source(list == List::Colors ? windows.data().colorsSource() : windows.data().modelsSource())
{
    m_ui->setupUi(this);
    QString nameField;
    if (list == List::Colors) {
        setObjectName(QStringLiteral("TForm6"));
        setWindowTitle(QStringLiteral("درج و ویرایش رنگ"));
        placeAt(585, 329, 347, 193);
        nameField = QStringLiteral("ColorName");
    } else {
        setObjectName(QStringLiteral("TForm7"));
        setWindowTitle(QStringLiteral("درج و ویروایش مدل"));
        placeAt(537, 274, 347, 197);
        nameField = QStringLiteral("ModelName");
        m_ui->DBAdvGrid1->setGeometry(8, 8, 169, 153);
        m_ui->DBNavigator1->setGeometry(8, 167, 240, 25);
        setTabOrder(m_ui->DBAdvGrid1, m_ui->DBEdit1);
        setTabOrder(m_ui->DBEdit1, m_ui->Button1);
        setTabOrder(m_ui->Button1, m_ui->Button2);
        setTabOrder(m_ui->Button2, m_ui->DBNavigator1);
    }
    setUpGrid(nameField);
    m_ui->DBEdit1->bind(m_source, nameField);
    m_ui->DBNavigator1->setDataSource(m_source);
    connect(m_ui->Button1, &QPushButton::clicked, this, &ListWindow::button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &ListWindow::button2Click);
    // The data sets are opened by the main window at start; this window opens nothing.
}

ListWindow::~ListWindow() = default;

void ListWindow::setUpGrid(const QString& nameField)
{
    DBGrid* grid = m_ui->DBAdvGrid1;
    grid->setDataSource(m_source);
    if (m_list == List::Colors) {
        grid->setColumns({{QStringLiteral("ID"), {}, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter},
                          {nameField, {}, Qt::AlignLeading | Qt::AlignVCenter}},
                         {64, 64});
    } else {
        // The key of the models is the program's own: the grid never shows it.
        grid->setColumns({{nameField, QStringLiteral("نام مدل"), Qt::AlignLeading | Qt::AlignVCenter}}, {60});
    }
    // A name reads whole: the name column takes the grid's width, its designed width the least it has.
    grid->setLastColumnFills(true);
    QFont fixed = grid->font();
    fixed.setBold(true);
    grid->horizontalHeader()->setFont(fixed);
    grid->verticalHeader()->setFont(fixed);
}

void ListWindow::button1Click()
{
    // A pending new or changed row is settled first: stored if something in it changed, dropped otherwise.
    m_table->insert();
}

void ListWindow::button2Click()
{
    // Nothing being edited or inserted: the data layer refuses ("Dataset not in edit or insert mode") and
    // the refusal reaches the error report.
    m_source->dataSet()->updateRecord();
    m_table->updateRecord();
    m_table->post();
}

} // namespace orv
