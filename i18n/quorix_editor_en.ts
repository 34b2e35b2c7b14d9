<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>ScenarioDocument</name>
    <message>
        <source>Новые</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Новый сценарий</source>
        <translation>New scenario</translation>
    </message>
    <message>
        <source>файл больше %1 МБ — наибольшего размера сценария</source>
        <translation>the file is larger than %1 MB, the largest size of a scenario</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>файл повреждён: %1</source>
        <translation>the file is damaged: %1</translation>
    </message>
    <message>
        <source>таблица шаров «%1»</source>
        <translation>ball table “%1”</translation>
    </message>
    <message>
        <source>таблица цветов «%1»</source>
        <translation>colour table “%1”</translation>
    </message>
    <message>
        <source>таблица текстов «%1»</source>
        <translation>text table “%1”</translation>
    </message>
    <message>
        <source>таблица шаров «%1», шар %2</source>
        <translation>ball table “%1”, ball %2</translation>
    </message>
    <message>
        <source>таблица цветов «%1», цвет %2</source>
        <translation>colour table “%1”, colour %2</translation>
    </message>
    <message>
        <source>таблица текстов «%1», строка %2</source>
        <translation>text table “%1”, line %2</translation>
    </message>
    <message>
        <source>основная группа шаров</source>
        <translation>target group</translation>
    </message>
    <message>
        <source>отвлекающие шары</source>
        <translation>distractors</translation>
    </message>
    <message>
        <source>фразы этапов</source>
        <translation>stage phrases</translation>
    </message>
    <message>
        <source>параметры</source>
        <translation>parameters</translation>
    </message>
    <message>
        <source>категория</source>
        <translation>category</translation>
    </message>
    <message>
        <source>название</source>
        <translation>title</translation>
    </message>
    <message>
        <source>описание</source>
        <translation>description</translation>
    </message>
    <message>
        <source>Сценарий</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>не собирается: %1</source>
        <translation>does not build: %1</translation>
    </message>
</context>
<context>
    <name>TrialProtocol</name>
    <message>
        <source>этапов %1, ответов %2, верных %3 (точность %4 %)</source>
        <translation>stages %1, responses %2, correct %3 (accuracy %4 %)</translation>
    </message>
    <message>
        <source>этапов %1, ответов %2, верных %3 (точность %4 %), последний этап не закончен</source>
        <translation>stages %1, responses %2, correct %3 (accuracy %4 %), last stage not finished</translation>
    </message>
    <message>
        <source>%1 мин %2 с</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>Сценарий: %1
Результат: %2
Время: %3, длительность %4</source>
        <translation>Scenario: %1
Result: %2
Time: %3, duration %4</translation>
    </message>
</context>
<context>
    <name>TrialRun</name>
    <message>
        <source>Сценарий не собирается: %1</source>
        <translation>The scenario does not build: %1</translation>
    </message>
    <message>
        <source>Проверка отменена.</source>
        <translation>Check cancelled.</translation>
    </message>
    <message>
        <source>тренировка закончилась сама (время или число ответов)</source>
        <translation>the training ended by itself (time or number of responses)</translation>
    </message>
    <message>
        <source>время проверки истекло раньше тренировки</source>
        <translation>the check time ran out before the training</translation>
    </message>
    <message>
        <source>ошибка сеанса: этап не строится</source>
        <translation>session error: a stage cannot be built</translation>
    </message>
    <message>
        <source>Итог: %1</source>
        <translation>Result: %1</translation>
    </message>
    <message>
        <source>Этапов: %1, пройдено: %2</source>
        <translation>Stages: %1, passed: %2</translation>
    </message>
    <message>
        <source>Ответов: %1, верных: %2 %</source>
        <translation>Responses: %1, correct: %2 %</translation>
    </message>
    <message>
        <source>Скорость в конце: %1–%2 %</source>
        <translation>Speed at the end: %1–%2 %</translation>
    </message>
    <message>
        <source>Размер в конце: %1–%2 пикс.</source>
        <translation>Size at the end: %1–%2 px</translation>
    </message>
    <message>
        <source>Добавлено отвлекающих шаров: %1</source>
        <translation>Distractors added: %1</translation>
    </message>
    <message>
        <source>Кадров: %1, событий протокола: %2</source>
        <translation>Frames: %1, protocol events: %2</translation>
    </message>
</context>
<context>
    <name>qx::TFormEditorMain</name>
    <message>
        <source>Stagewright — редактор сценариев</source>
        <translation>Stagewright — scenario editor</translation>
    </message>
    <message>
        <source>Сценарий</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>Обзор</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Шары и фразы</source>
        <translation>Balls and phrases</translation>
    </message>
    <message>
        <source>Настройки фраз</source>
        <translation>Phrase settings</translation>
    </message>
    <message>
        <source>Таблицы</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>Проверки</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>Итог проверки</source>
        <translation>Check result</translation>
    </message>
    <message>
        <source>Категория</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Описание для каталога:</source>
        <translation>Description for the catalogue:</translation>
    </message>
    <message>
        <source>Ж</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Полужирный</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>К</source>
        <translation>I</translation>
    </message>
    <message>
        <source>Курсив</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Ч</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Подчёркнутый</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source> пт</source>
        <translation> pt</translation>
    </message>
    <message>
        <source>Размер шрифта</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Цвет…</source>
        <translation>Colour…</translation>
    </message>
    <message>
        <source>Цвет текста</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>По левому краю</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>По центру</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>По правому краю</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Новый</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Открыть…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Сценарий</source>
        <translation>&amp;Scenario</translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source> с</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Время проверки</source>
        <translation>Check duration</translation>
    </message>
    <message>
        <source>без ошибок</source>
        <translation>no errors</translation>
    </message>
    <message>
        <source>80 % верных</source>
        <translation>80 % correct</translation>
    </message>
    <message>
        <source>наугад</source>
        <translation>at random</translation>
    </message>
    <message>
        <source>Как отвечает условный ученик</source>
        <translation>How the simulated trainee responds</translation>
    </message>
    <message>
        <source>Проверка: %p %</source>
        <translation>Check: %p %</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Запустить</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>в окне</source>
        <translation>in a window</translation>
    </message>
    <message>
        <source>во весь экран</source>
        <translation>full screen</translation>
    </message>
    <message>
        <source>Ошибка: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Внимание: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>Ошибка: %1 — %2</source>
        <translation>Error: %1 — %2</translation>
    </message>
    <message>
        <source>Внимание: %1 — %2</source>
        <translation>Warning: %1 — %2</translation>
    </message>
    <message>
        <source>Замечаний нет.</source>
        <translation>No findings.</translation>
    </message>
    <message>
        <source>Проверки (%1)</source>
        <translation>Checks (%1)</translation>
    </message>
    <message>
        <source>Сценарий «%1» не открыт: %2</source>
        <translation>Scenario “%1” was not opened: %2</translation>
    </message>
    <message>
        <source>Файл версии %1; сохраняется в версии %2.</source>
        <translation>File of version %1; it is saved as version %2.</translation>
    </message>
    <message>
        <source>Сценарий «%1» уже есть. Заменить его?</source>
        <translation>Scenario “%1” already exists. Replace it?</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Сценарий не сохранён: %1 — %2</source>
        <translation>The scenario was not saved: %1 — %2</translation>
    </message>
    <message>
        <source>Сценарий не сохранён. %1</source>
        <translation>The scenario was not saved. %1</translation>
    </message>
    <message>
        <source>Сохранить как</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Открыть сценарий</source>
        <translation>Open scenario</translation>
    </message>
    <message>
        <source>Сценарии (*.qxs)</source>
        <translation>Scenarios (*.qxs)</translation>
    </message>
    <message>
        <source>Сохранить изменения в сценарии?</source>
        <translation>Save the changes to the scenario?</translation>
    </message>
    <message>
        <source>Идёт проверка…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>Программа тренировки не запускается.</source>
        <translation>The training program does not start.</translation>
    </message>
    <message>
        <source>Тренировка закончилась ошибкой.</source>
        <translation>The training ended with an error.</translation>
    </message>
    <message>
        <source>%1

Записанное до сбоя сохранено как пробный запуск. Открыть его в просмотре протоколов?</source>
        <translation>%1

What was recorded before the failure is saved as a trial run. Open it in the protocol viewer?</translation>
    </message>
    <message>
        <source>Тренировка прервана, протокол не записан.</source>
        <translation>The training was interrupted; no protocol was written.</translation>
    </message>
    <message>
        <source>Протокол не читается: %1</source>
        <translation>The protocol cannot be read: %1</translation>
    </message>
    <message>
        <source>Пробный запуск записан отдельно от протоколов занимающихся.

%1

Открыть его в просмотре протоколов?</source>
        <translation>The trial run is recorded apart from the trainees&apos; protocols.

%1

Open it in the protocol viewer?</translation>
    </message>
</context>
<context>
    <name>qx::TGroupsPage</name>
    <message>
        <source>Перемешивать список таблиц в каждом цикле этапов</source>
        <translation>Shuffle the list of tables in every cycle of stages</translation>
    </message>
    <message>
        <source>Цвет текста отличается от цвета шара</source>
        <translation>Text colour differs from the ball colour</translation>
    </message>
    <message>
        <source>Без текстов основной группы</source>
        <translation>Without the target group&apos;s texts</translation>
    </message>
    <message>
        <source>Цвета текста — без цветов текста основной группы</source>
        <translation>Text colours without the target group&apos;s text colours</translation>
    </message>
    <message>
        <source>Цвета шаров — без цветов шаров основной группы</source>
        <translation>Ball colours without the target group&apos;s ball colours</translation>
    </message>
    <message>
        <source>Запасной флаг (не читается тренировкой)</source>
        <translation>Spare flag (not read by the training)</translation>
    </message>
    <message>
        <source>Таблица текстов</source>
        <translation>Text table</translation>
    </message>
    <message>
        <source>Таблица цветов</source>
        <translation>Colour table</translation>
    </message>
    <message>
        <source>Вторая таблица цветов
(не читается тренировкой)</source>
        <translation>Second colour table
(not read by the training)</translation>
    </message>
    <message>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 (нет такой таблицы)</source>
        <translation>%1 (no such table)</translation>
    </message>
    <message>
        <source>Основные шары (цели)</source>
        <translation>Target balls</translation>
    </message>
    <message>
        <source>Отвлекающие шары</source>
        <translation>Distractors</translation>
    </message>
    <message>
        <source>Фразы между этапами</source>
        <translation>Phrases between stages</translation>
    </message>
    <message>
        <source>Таблицы текстов фраз</source>
        <translation>Phrase text tables</translation>
    </message>
    <message>
        <source>Таблицы цветов фраз</source>
        <translation>Phrase colour tables</translation>
    </message>
    <message>
        <source>Состав</source>
        <translation>Made of</translation>
    </message>
    <message>
        <source>Таблицы шаров по этапам</source>
        <translation>Ball tables by stage</translation>
    </message>
    <message>
        <source>Из таблиц текстов и цветов</source>
        <translation>Text and colour tables</translation>
    </message>
    <message>
        <source>Готовые шары из таблиц шаров</source>
        <translation>Ready balls from ball tables</translation>
    </message>
    <message>
        <source>Значение %1 (как тексты)</source>
        <translation>Value %1 (as texts)</translation>
    </message>
</context>
<context>
    <name>qx::TNameListEdit</name>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Убрать</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Выше</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Ниже</source>
        <translation>Down</translation>
    </message>
</context>
<context>
    <name>qx::TOverviewPage</name>
    <message>
        <source>Что покажет тренировка по этому сценарию: посчитано так же, как считает сама тренировка. Щелчок по строке открывает параметр или таблицу, от которых зависит ответ.</source>
        <translation>What a training of this scenario will show, worked out the way the training itself works it out. Click a row to open the parameter or table the answer depends on.</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>От чего зависит</source>
        <translation>Depends on</translation>
    </message>
    <message>
        <source>Тренировка не пойдёт: %1</source>
        <translation>The training will not run: %1</translation>
    </message>
    <message>
        <source>Открыть: %1</source>
        <translation>Open: %1</translation>
    </message>
</context>
<context>
    <name>qx::TParamEditor</name>
    <message>
        <source>Время и конец тренировки</source>
        <translation>Training time and end</translation>
    </message>
    <message>
        <source>Этапы и ограничения</source>
        <translation>Stages and limits</translation>
    </message>
    <message>
        <source>Группы и число шаров</source>
        <translation>Groups and ball count</translation>
    </message>
    <message>
        <source>Размер шаров</source>
        <translation>Ball size</translation>
    </message>
    <message>
        <source>Скорость шаров и адаптивность</source>
        <translation>Ball speed and adaptivity</translation>
    </message>
    <message>
        <source>Движение, расстановка и вращение (3-D)</source>
        <translation>Motion, placement and rotation (3-D)</translation>
    </message>
    <message>
        <source>Ответы, подсказки и отметки</source>
        <translation>Responses, hints and marks</translation>
    </message>
    <message>
        <source>Скрытие содержимого</source>
        <translation>Content hiding</translation>
    </message>
    <message>
        <source>Цвета шаров по состояниям</source>
        <translation>Ball colours by state</translation>
    </message>
    <message>
        <source>Сцена</source>
        <translation>Scene</translation>
    </message>
    <message>
        <source>Фразы между этапами</source>
        <translation>Phrases between stages</translation>
    </message>
    <message>
        <source>Прайминг</source>
        <translation>Priming</translation>
    </message>
    <message>
        <source>Звуки</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>Настройки программы</source>
        <translation>Program settings</translation>
    </message>
    <message>
        <source>Значение в записи JSON: число, true/false, &quot;текст&quot;</source>
        <translation>The value in JSON notation: a number, true/false, &quot;text&quot;</translation>
    </message>
    <message>
        <source>Вернуть значение по умолчанию</source>
        <translation>Back to the default value</translation>
    </message>
    <message>
        <source>Убрать имя из сценария</source>
        <translation>Remove the name from the scenario</translation>
    </message>
    <message>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 (нет такой таблицы)</source>
        <translation>%1 (no such table)</translation>
    </message>
    <message>
        <source>%1 (значение не из списка)</source>
        <translation>%1 (value not in the list)</translation>
    </message>
</context>
<context>
    <name>qx::TParamsPage</name>
    <message>
        <source>Поиск по названию, описанию или имени параметра</source>
        <translation>Search by label, description or parameter name</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Единица</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;small&gt;Имя в файле: %3&lt;/small&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;small&gt;Name in the file: %3&lt;/small&gt;</translation>
    </message>
    <message>
        <source>Имена, которых нет в каталоге (сохраняются как есть)</source>
        <translation>Names not in the catalogue (kept as they are)</translation>
    </message>
</context>
<context>
    <name>qx::TTablesPage</name>
    <message>
        <source>Таблицы шаров</source>
        <translation>Ball tables</translation>
    </message>
    <message>
        <source>Таблицы цветов</source>
        <translation>Colour tables</translation>
    </message>
    <message>
        <source>Таблицы текстов</source>
        <translation>Text tables</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Переименовать</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Выше</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Ниже</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Случайный порядок записей</source>
        <translation>Random order of entries</translation>
    </message>
    <message>
        <source>Цвет шара</source>
        <translation>Ball colour</translation>
    </message>
    <message>
        <source>Цвет текста</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Клавиша</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Добавить шар</source>
        <translation>Add ball</translation>
    </message>
    <message>
        <source>Удалить шар</source>
        <translation>Delete ball</translation>
    </message>
    <message>
        <source>Добавить цвет…</source>
        <translation>Add colour…</translation>
    </message>
    <message>
        <source>Изменить…</source>
        <translation>Change…</translation>
    </message>
    <message>
        <source>Одна строка — одна запись:</source>
        <translation>One line per entry:</translation>
    </message>
    <message>
        <source>Удаление таблицы</source>
        <translation>Delete table</translation>
    </message>
    <message>
        <source>Удалить таблицу «%1»? Ссылки на неё тоже будут убраны.</source>
        <translation>Delete table “%1”? References to it will be removed too.</translation>
    </message>
    <message>
        <source>Новый цвет</source>
        <translation>New colour</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Новая таблица</source>
        <translation>New table</translation>
    </message>
    <message>
        <source>Имя таблицы:</source>
        <translation>Table name:</translation>
    </message>
    <message>
        <source>Таблица с таким именем уже есть.</source>
        <translation>A table of this name already exists.</translation>
    </message>
    <message>
        <source>Переименовать таблицу</source>
        <translation>Rename table</translation>
    </message>
    <message>
        <source>Новое имя:</source>
        <translation>New name:</translation>
    </message>
</context>
</TS>
