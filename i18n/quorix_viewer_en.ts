<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>OutputNames</name>
    <message>
        <source>Протокол &quot;%1&quot; уже присутствует в списке.</source>
        <translation>The protocol &quot;%1&quot; is already in the list.</translation>
    </message>
    <message>
        <source>Перезаписать его?</source>
        <translation>Overwrite it?</translation>
    </message>
    <message>
        <source>Файл не заменён: это один из выбранных протоколов.</source>
        <translation>File not replaced: it is one of the selected protocols.</translation>
    </message>
    <message>
        <source>Файл не заменён: это файл протокола.</source>
        <translation>File not replaced: it is a protocol file.</translation>
    </message>
    <message>
        <source>Файл не заменён: это файл сценария.</source>
        <translation>File not replaced: it is a scenario file.</translation>
    </message>
    <message>
        <source>Файл не заменён: это файл таблицы.</source>
        <translation>File not replaced: it is a table file.</translation>
    </message>
    <message>
        <source>Файл не заменён: это файл настроек.</source>
        <translation>File not replaced: it is the settings file.</translation>
    </message>
    <message>
        <source>Файл не заменён: это файл списка сценариев.</source>
        <translation>File not replaced: it is a playlist file.</translation>
    </message>
</context>
<context>
    <name>ProgressFigures</name>
    <message>
        <source>прервана</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>пройдена</source>
        <translation>completed</translation>
    </message>
    <message>
        <source>Верных ответов, %</source>
        <translation>Correct responses, %</translation>
    </message>
    <message>
        <source>Среднее время реакции, мс</source>
        <translation>Mean reaction time, ms</translation>
    </message>
    <message>
        <source>Пройдено этапов</source>
        <translation>Stages completed</translation>
    </message>
    <message>
        <source>Скорость шаров</source>
        <translation>Ball speed</translation>
    </message>
    <message>
        <source>Скорость шаров, °/с</source>
        <translation>Ball speed, °/s</translation>
    </message>
    <message>
        <source>Размер шаров</source>
        <translation>Ball size</translation>
    </message>
    <message>
        <source>Размер шаров, °</source>
        <translation>Ball size, °</translation>
    </message>
    <message>
        <source>Число шаров</source>
        <translation>Number of balls</translation>
    </message>
    <message>
        <source>Время показа фразы, мс</source>
        <translation>Phrase display time, ms</translation>
    </message>
    <message>
        <source>Окончание</source>
        <translation>Finished</translation>
    </message>
</context>
<context>
    <name>ProtocolList</name>
    <message>
        <source>&lt;Все группы&gt;</source>
        <translation>&lt;All groups&gt;</translation>
    </message>
    <message>
        <source>&lt;Все пользователи&gt;</source>
        <translation>&lt;All trainees&gt;</translation>
    </message>
    <message>
        <source>&lt;Все сценарии&gt;</source>
        <translation>&lt;All scenarios&gt;</translation>
    </message>
</context>
<context>
    <name>ProtocolSummary</name>
    <message>
        <source>%1 мс</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Количество тренировок:</source>
        <translation>Trainings:</translation>
    </message>
    <message>
        <source>Общее время тренировок:</source>
        <translation>Total training time:</translation>
    </message>
    <message>
        <source>Общее количество полных этапов:</source>
        <translation>Completed stages in all:</translation>
    </message>
    <message>
        <source>Наименьшее время этапа:</source>
        <translation>Shortest stage time:</translation>
    </message>
    <message>
        <source>Среднее время этапа:</source>
        <translation>Mean stage time:</translation>
    </message>
    <message>
        <source>Наибольшее время этапа:</source>
        <translation>Longest stage time:</translation>
    </message>
    <message>
        <source>Процент корректного выбора:</source>
        <translation>Correct picks:</translation>
    </message>
    <message>
        <source>Процент ошибочного выбора:</source>
        <translation>Wrong picks:</translation>
    </message>
    <message>
        <source>из них процент кликов мимо:</source>
        <translation>of which missed clicks:</translation>
    </message>
    <message>
        <source>Наименьшее время клика:</source>
        <translation>Shortest click time:</translation>
    </message>
    <message>
        <source>Среднее время клика:</source>
        <translation>Mean click time:</translation>
    </message>
    <message>
        <source>Наибольшее время клика:</source>
        <translation>Longest click time:</translation>
    </message>
</context>
<context>
    <name>TimeLineGeometry</name>
    <message>
        <source>%1 сек, кликов: %2, верных: %3</source>
        <translation>%1 s, clicks: %2, correct: %3</translation>
    </message>
</context>
<context>
    <name>ViewerMessages</name>
    <message>
        <source>Протокол повреждён: %1.</source>
        <translation>The protocol is damaged: %1.</translation>
    </message>
    <message>
        <source>Причина: %1.</source>
        <translation>Reason: %1.</translation>
    </message>
    <message>
        <source>Протокол &quot;%1&quot;: хранилище параметров повреждено, параметры пусты.</source>
        <translation>Protocol &quot;%1&quot;: its parameter store is damaged; the parameters are empty.</translation>
    </message>
    <message>
        <source>Протокол &quot;%1&quot;: хранилище результатов повреждено, события пусты.</source>
        <translation>Protocol &quot;%1&quot;: its results store is damaged; the events are empty.</translation>
    </message>
</context>
<context>
    <name>qx::TFormGroupName</name>
    <message>
        <source>Название группы протоколов</source>
        <translation>Protocol group name</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>qx::TFormGuide</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>qx::TFormProgressChart</name>
    <message>
        <source>Динамика</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Сценарий</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>Статус</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить диаграмму (PNG) и таблицу (CSV)</source>
        <translation>Save the chart (PNG) and the table (CSV)</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Сценарий:</source>
        <translation>Scenario:</translation>
    </message>
    <message>
        <source>Показатель:</source>
        <translation>Measure:</translation>
    </message>
    <message>
        <source>Пользователь: %1</source>
        <translation>Trainee: %1</translation>
    </message>
    <message>
        <source>&lt;Все сценарии&gt;</source>
        <translation>&lt;All scenarios&gt;</translation>
    </message>
    <message>
        <source>Тренировка прервана</source>
        <translation>Training interrupted</translation>
    </message>
    <message>
        <source>Тренировка пройдена</source>
        <translation>Training completed</translation>
    </message>
    <message>
        <source>Ошибка при сохранении файла &quot;%1&quot;.</source>
        <translation>Error saving the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Сохранено: рисунок и таблица (CSV, Windows-1251, &quot;;&quot;), тренировок: %1</source>
        <translation>Saved: the picture and the table (CSV, Windows-1251, &quot;;&quot;), trainings: %1</translation>
    </message>
</context>
<context>
    <name>qx::TFormProtocolView</name>
    <message>
        <source>Подсказки:</source>
        <translation>Hints:</translation>
    </message>
    <message>
        <source>События:</source>
        <translation>Events:</translation>
    </message>
    <message>
        <source>Звук:</source>
        <translation>Sound:</translation>
    </message>
    <message>
        <source>%1 сек</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Просмотр протокола</source>
        <translation>Protocol view</translation>
    </message>
    <message>
        <source>Пользователь: </source>
        <translation>Trainee: </translation>
    </message>
    <message>
        <source>Сценарий: </source>
        <translation>Scenario: </translation>
    </message>
    <message>
        <source>Дата: </source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Масштаб:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>Верхняя граница:</source>
        <translation>Upper limit:</translation>
    </message>
    <message>
        <source>мс</source>
        <translation>ms</translation>
    </message>
    <message>
        <source> Этап %1</source>
        <translation> Stage %1</translation>
    </message>
    <message>
        <source>верный выбор</source>
        <translation>correct pick</translation>
    </message>
    <message>
        <source>ошибочный</source>
        <translation>wrong pick</translation>
    </message>
    <message>
        <source>мимо</source>
        <translation>miss</translation>
    </message>
    <message>
        <source>подсказка</source>
        <translation>hint</translation>
    </message>
    <message>
        <source>с ошибкой</source>
        <translation>with error</translation>
    </message>
    <message>
        <source>преждевременная</source>
        <translation>premature</translation>
    </message>
    <message>
        <source>среднее</source>
        <translation>mean</translation>
    </message>
    <message>
        <source>наибольшее</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>Ср: %1</source>
        <translation>Mean: %1</translation>
    </message>
    <message>
        <source>Макс: %1</source>
        <translation>Max: %1</translation>
    </message>
    <message>
        <source>Время тренировки: %1</source>
        <translation>Training time: %1</translation>
    </message>
    <message>
        <source>Минимальное время клика: %1</source>
        <translation>Shortest click time: %1</translation>
    </message>
    <message>
        <source>Среднее время клика: %1</source>
        <translation>Mean click time: %1</translation>
    </message>
    <message>
        <source>Максимальное время клика: %1</source>
        <translation>Longest click time: %1</translation>
    </message>
    <message>
        <source> Скорость: %1 %2</source>
        <translation> Speed: %1 %2</translation>
    </message>
    <message>
        <source> Размер: %1 %2</source>
        <translation> Size: %1 %2</translation>
    </message>
    <message>
        <source> Скрытие %1</source>
        <translation> Hiding %1</translation>
    </message>
    <message>
        <source> Фраза %1</source>
        <translation> Phrase %1</translation>
    </message>
    <message>
        <source> Остановка %1</source>
        <translation> Stop %1</translation>
    </message>
</context>
<context>
    <name>qx::TFormSummaryProtocolInfo</name>
    <message>
        <source>Сводные данные по выделенным протоколам</source>
        <translation>Summary of the selected protocols</translation>
    </message>
</context>
<context>
    <name>qx::TFormViewerMain</name>
    <message>
        <source>Группа:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>Обновить список</source>
        <translation>Refresh list</translation>
    </message>
    <message>
        <source>F5 - обновить список протоколов</source>
        <translation>F5 - refresh the protocol list</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Пользователь:</source>
        <translation>Trainee:</translation>
    </message>
    <message>
        <source>Сценарий:</source>
        <translation>Scenario:</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Добавить протоколы в общий список</source>
        <translation>Add protocols to the list</translation>
    </message>
    <message>
        <source>Выгрузить</source>
        <translation>Copy out</translation>
    </message>
    <message>
        <source>Выгрузить протоколы для передачи в другое место,
например, для отправки по электронной почте.</source>
        <translation>Copy the protocols out to pass them on,
for example, to send them by e-mail.</translation>
    </message>
    <message>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Экспортировать выделенные протоколы в табличном формате .CSV
Например, для загрузки в Excel или Calc.</source>
        <translation>Export the selected protocols as .CSV tables
For example, to open them in Excel or Calc.</translation>
    </message>
    <message>
        <source>Удалить выделенные протоколы</source>
        <translation>Delete the selected protocols</translation>
    </message>
    <message>
        <source>Сводная информация</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Сводная информация по выделенным протоколам</source>
        <translation>Summary of the selected protocols</translation>
    </message>
    <message>
        <source>Просмотреть</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Просмотреть текущий протокол</source>
        <translation>View the current protocol</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Загрузить...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>Выгрузить...</source>
        <translation>Copy out...</translation>
    </message>
    <message>
        <source>Экспорт...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Экспорт для анализа...</source>
        <translation>Export for analysis...</translation>
    </message>
    <message>
        <source>&amp;Протоколы</source>
        <translation>&amp;Protocols</translation>
    </message>
    <message>
        <source>Динамика...</source>
        <translation>Progress...</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Руководство пользователя</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>Дата и время:</source>
        <translation>Date and time:</translation>
    </message>
    <message>
        <source>Результат, %</source>
        <translation>Result, %</translation>
    </message>
    <message>
        <source>Статус:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Длительность:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Этапы:</source>
        <translation>Stages:</translation>
    </message>
    <message>
        <source>Показано %1 из %2 протоколов</source>
        <translation>Showing %1 of %2 protocols</translation>
    </message>
    <message>
        <source>Протокол не выбран.</source>
        <translation>No protocol is selected.</translation>
    </message>
    <message>
        <source>Ошибка загрузки протокола.</source>
        <translation>The protocol could not be loaded.</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Экспорт для анализа</source>
        <translation>Export for analysis</translation>
    </message>
    <message>
        <source>Ошибка при экспорте в файл &quot;%1&quot;.</source>
        <translation>Error exporting to the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ошибка загрузки протокола &quot;%1&quot;.</source>
        <translation>Error loading the protocol &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Экспортировано протоколов: %1</source>
        <translation>Protocols exported: %1</translation>
    </message>
    <message>
        <source>Загружено %1</source>
        <translation>Imported %1</translation>
    </message>
    <message>
        <source>Ошибка при сохранении протокола &quot;%1&quot;.</source>
        <translation>Error saving the protocol &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Загружено протоколов: %1</source>
        <translation>Protocols imported: %1</translation>
    </message>
    <message>
        <source>Ошибка при экспорте протокола &quot;%1&quot;.</source>
        <translation>Error exporting the protocol &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ошибка при копировании файла &quot;%1&quot;.</source>
        <translation>Error copying the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Выгружено протоколов: %1</source>
        <translation>Protocols copied out: %1</translation>
    </message>
    <message>
        <source>Папка: %1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить выделенные протоколы?</source>
        <translation>Are you sure you want to delete the selected protocols?</translation>
    </message>
</context>
</TS>
