<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>ScenarioChecks</name>
    <message>
        <source>время тренировки меньше нуля сразу заканчивает каждую тренировку как неудачную</source>
        <translation>a training time below zero ends every training at once as failed</translation>
    </message>
    <message>
        <source>предел ответов меньше нуля заканчивает каждую тренировку на первом кадре</source>
        <translation>a response limit below zero ends every training at its first frame</translation>
    </message>
    <message>
        <source>предел времени этапа меньше нуля не ограничивает ничего</source>
        <translation>a stage time limit below zero limits nothing</translation>
    </message>
    <message>
        <source>содержимое шаров не скрывается, поэтому ни один ответ не засчитывается</source>
        <translation>ball contents are never hidden, so no response counts</translation>
    </message>
    <message>
        <source>отметка не кончается: после первого найденного шара следующий этап не начинается</source>
        <translation>the marking never ends: after the first ball found, the next stage never starts</translation>
    </message>
    <message>
        <source>отметка не кончается: этап, закончившийся без найденного шара, не сменяется следующим</source>
        <translation>the marking never ends: a stage that ends with no ball found is never followed by the next</translation>
    </message>
    <message>
        <source>шары размера меньше нуля рисуются без размера, и их нельзя выбрать</source>
        <translation>balls of a size below zero are drawn with no size and cannot be picked</translation>
    </message>
    <message>
        <source>уменьшающиеся шары доходят до размеров меньше нуля: они рисуются без размера, и их нельзя выбрать</source>
        <translation>shrinking balls reach sizes below zero: they are drawn with no size and cannot be picked</translation>
    </message>
    <message>
        <source>центральный шар не рисуется</source>
        <translation>the centre ball is not drawn</translation>
    </message>
    <message>
        <source>рамка подсказки лежит внутри шара и не видна</source>
        <translation>the hint frame lies inside the ball and is not seen</translation>
    </message>
    <message>
        <source>берётся размер по умолчанию</source>
        <translation>the default size is used</translation>
    </message>
    <message>
        <source>время, размер, количество или предел меньше нуля не имеют смысла</source>
        <translation>a time, size, count or limit below zero means nothing</translation>
    </message>
    <message>
        <source>нет параметров: программа запуска не запускает пустой сценарий</source>
        <translation>no parameters: the launcher does not start an empty scenario</translation>
    </message>
    <message>
        <source>число не читается так, как его читает тренировка: каждая тренировка сразу заканчивается как неудачная</source>
        <translation>a number does not read the way the training reads it: every training ends at once as failed</translation>
    </message>
    <message>
        <source>режим скрытия меньше нуля: ни один ответ не засчитывается</source>
        <translation>hiding mode below zero: no response counts</translation>
    </message>
    <message>
        <source>с &quot;bHintAsError&quot; подсказка без задержки появляется сразу и проваливает каждый этап</source>
        <translation>with &quot;bHintAsError&quot;, a hint without delay shows at once and fails every stage</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>основная группа из таблиц шаров без таблиц: каждая тренировка заканчивается на первом же этапе</source>
        <translation>target group made of ball tables has no tables: every training ends at its first stage</translation>
    </message>
    <message>
        <source>основной группе из текстов нужны text_table и color_table: каждая тренировка заканчивается на первом же этапе</source>
        <translation>target group made of texts needs text_table and color_table: every training ends at its first stage</translation>
    </message>
    <message>
        <source>нет шаров (0 или не задано): каждая тренировка заканчивается на первом же этапе</source>
        <translation>no balls (0 or not set): every training ends at its first stage</translation>
    </message>
    <message>
        <source>не число: каждая тренировка сразу заканчивается как неудачная</source>
        <translation>not a number: every training ends at once as failed</translation>
    </message>
    <message>
        <source>шаров больше, чем вмещает этап (%1): каждая тренировка сразу заканчивается как неудачная</source>
        <translation>more balls than a stage holds (%1): every training ends at once as failed</translation>
    </message>
    <message>
        <source>добавочные шары могут превысить %1, которые вмещает этап: каждая тренировка сразу заканчивается как неудачная</source>
        <translation>added balls may exceed the %1 a stage holds: every training ends at once as failed</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>задано, но не действует: выключено %1</source>
        <translation>set but has no effect: %1 is off</translation>
    </message>
    <message>
        <source>задано, но не действует: включено %1</source>
        <translation>set but has no effect: %1 is on</translation>
    </message>
    <message>
        <source>задано, но не действует: действует %1 в секундах</source>
        <translation>set but has no effect: %1 in seconds applies instead</translation>
    </message>
    <message>
        <source>отвлекающих шаров нет</source>
        <translation>there are no distractors</translation>
    </message>
    <message>
        <source>отвлекающих %1 — столько, сколько даёт их таблица</source>
        <translation>%1 distractors, as many as their table gives</translation>
    </message>
    <message>
        <source>задано %1, а на экране будет не больше %2: целей %3 — %4, %5; чтобы добрать до числа шаров, выберите «%6» в %7 и задайте отвлекающие шары</source>
        <translation>%1 set, but at most %2 will be on screen: %3 targets — %4, %5; to fill up to the ball count, choose “%6” in %7 and set distractors</translation>
    </message>
    <message>
        <source>меньше нуля: %1</source>
        <translation>below zero: %1</translation>
    </message>
    <message>
        <source>отсчёт перед началом белый: на этом фоне его почти не видно</source>
        <translation>the countdown before the start is white: it can hardly be seen on this background</translation>
    </message>
    <message>
        <source>на %1 пикс. у шара в %2 пикс. на экране %3 × %4</source>
        <translation>by %1 px on a %2 px ball on a %3 × %4 screen</translation>
    </message>
    <message>
        <source>текст выходит за видимый круг шара: %1</source>
        <translation>the text leaves the ball&apos;s visible circle: %1</translation>
    </message>
    <message>
        <source>; он шире картинки шара (%1 из %2 пикс.) и показывается обрезанным</source>
        <translation>; it is wider than the ball picture (%1 of %2 px) and is shown cut off</translation>
    </message>
    <message>
        <source>; его строки выше картинки шара (%1 из %2 пикс.), он показывается обрезанным</source>
        <translation>; its lines are taller than the ball picture (%1 of %2 px), it is shown cut off</translation>
    </message>
    <message>
        <source>; вне шара текст цвета %1 на фоне %2 почти не виден (контраст %3 : 1)</source>
        <translation>; outside the ball, %1 text on a %2 background can hardly be seen (contrast %3 : 1)</translation>
    </message>
    <message>
        <source>текст цвета %1 на шаре цвета %2 (освещённый шар под буквами от %3 до %4) плохо читается: контраст %5 : 1, нужно не меньше %6 : 1</source>
        <translation>%1 text on a %2 ball (the lit ball under the letters from %3 to %4) reads poorly: contrast %5 : 1, at least %6 : 1 is needed</translation>
    </message>
    <message>
        <source>шрифта «%1» нет в системе, и замены ему по имени тоже нет: текст покажется шрифтом по умолчанию</source>
        <translation>font “%1” is not on this system and has no substitute by name: the text will show in the default font</translation>
    </message>
</context>
<context>
    <name>ScenarioOverview</name>
    <message>
        <source>Целей на этапе</source>
        <translation>Targets per stage</translation>
    </message>
    <message>
        <source>от %1 до %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1 мин</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 с</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>1 строка</source>
        <translation>1 line</translation>
    </message>
    <message>
        <source>%1 строка</source>
        <translation>%1 lines</translation>
    </message>
    <message>
        <source>%1 строки</source>
        <translation>%1 lines</translation>
    </message>
    <message>
        <source>%1 строк</source>
        <translation>%1 lines</translation>
    </message>
    <message>
        <source>число в параметрах не читается: тренировка сразу заканчивается как неудачная</source>
        <translation>a number in the parameters does not read: the training ends at once as failed</translation>
    </message>
    <message>
        <source>шаров больше, чем вмещает этап: тренировка сразу заканчивается как неудачная</source>
        <translation>more balls than a stage holds: the training ends at once as failed</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Тренировка</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>нет шаров (число шаров 0): тренировка сразу заканчивается как неудачная</source>
        <translation>no balls (ball count 0): the training ends at once as failed</translation>
    </message>
    <message>
        <source>первый этап не строится: шары добираются до числа шаров, а отвлекающих шаров нет; тренировка сразу заканчивается как неудачная</source>
        <translation>the first stage cannot be built: balls are filled up to the ball count, but there are no distractors; the training ends at once as failed</translation>
    </message>
    <message>
        <source>первый этап не строится: нет таблицы, из которой берутся цели, или она пуста; тренировка сразу заканчивается как неудачная</source>
        <translation>the first stage cannot be built: the table the targets come from is missing or empty; the training ends at once as failed</translation>
    </message>
    <message>
        <source>таблица «%1» (%2)</source>
        <translation>table “%1” (%2)</translation>
    </message>
    <message>
        <source>таблица «%1» (нет такой)</source>
        <translation>table “%1” (missing)</translation>
    </message>
    <message>
        <source>%1 (не больше числа шаров)</source>
        <translation>%1 (no more than the ball count)</translation>
    </message>
    <message>
        <source>%1: по числу шаров в таблице этапа</source>
        <translation>%1: as many as the balls in the stage&apos;s table</translation>
    </message>
    <message>
        <source>таблицы шаров основной группы</source>
        <translation>the target group&apos;s ball tables</translation>
    </message>
    <message>
        <source>%1: по числу строк таблицы</source>
        <translation>%1: as many as the table&apos;s lines</translation>
    </message>
    <message>
        <source>Шаров на экране</source>
        <translation>Balls on screen</translation>
    </message>
    <message>
        <source>%1, из них отвлекающих %2: отвлекающие добираются до числа шаров</source>
        <translation>%1, of them %2 distractors: distractors fill up to the ball count</translation>
    </message>
    <message>
        <source>отвлекающие шары</source>
        <translation>distractors</translation>
    </message>
    <message>
        <source>%1, из них отвлекающих %2: меньше заданных %3 — отвлекающих шаров нет</source>
        <translation>%1, of them %2 distractors: fewer than the %3 set, as there are no distractors</translation>
    </message>
    <message>
        <source>%1, из них отвлекающих %2: меньше заданных %3, отвлекающих столько, сколько даёт их таблица</source>
        <translation>%1, of them %2 distractors: fewer than the %3 set, as many distractors as their table gives</translation>
    </message>
    <message>
        <source>%1, из них отвлекающих %2</source>
        <translation>%1, of them %2 distractors</translation>
    </message>
    <message>
        <source>после каждого этапа без ошибок прибавляется %1, всего не больше %2</source>
        <translation>%1 more after each error-free stage, up to %2 in all</translation>
    </message>
    <message>
        <source>после каждого этапа прибавляется %1, всего не больше %2</source>
        <translation>%1 more after each stage, up to %2 in all</translation>
    </message>
    <message>
        <source>Этапов в цикле</source>
        <translation>Stages per cycle</translation>
    </message>
    <message>
        <source>%1: по одной таблице шаров на этап, затем по кругу</source>
        <translation>%1: one ball table per stage, then over again</translation>
    </message>
    <message>
        <source>до первой найденной цели или до правого щелчка</source>
        <translation>until the first target found or a right click</translation>
    </message>
    <message>
        <source>до первой найденной цели</source>
        <translation>until the first target found</translation>
    </message>
    <message>
        <source>пока не найдены все цели или до правого щелчка</source>
        <translation>until all targets are found or a right click</translation>
    </message>
    <message>
        <source>пока не найдены все цели</source>
        <translation>until all targets are found</translation>
    </message>
    <message>
        <source>Длительность этапа</source>
        <translation>Stage length</translation>
    </message>
    <message>
        <source>не дольше %1, %2</source>
        <translation>at most %1, %2</translation>
    </message>
    <message>
        <source>без ограничения времени, %1</source>
        <translation>no time limit, %1</translation>
    </message>
    <message>
        <source>в начале этапа цели отмечены %1</source>
        <translation>targets are marked for %1 at the stage&apos;s start</translation>
    </message>
    <message>
        <source>Длительность тренировки</source>
        <translation>Training length</translation>
    </message>
    <message>
        <source>без ограничения времени: до выхода по Esc</source>
        <translation>no time limit: until Esc is pressed</translation>
    </message>
    <message>
        <source>без ограничения времени (0): до выхода по Esc</source>
        <translation>no time limit (0): until Esc is pressed</translation>
    </message>
    <message>
        <source>заканчивается после %1 ответов</source>
        <translation>ends after %1 responses</translation>
    </message>
    <message>
        <source>Скорость шаров</source>
        <translation>Ball speed</translation>
    </message>
    <message>
        <source>%1 % (%2 пикс./с)</source>
        <translation>%1 % (%2 px/s)</translation>
    </message>
    <message>
        <source>%1 % (%2 пикс./с); у каждого шара своя</source>
        <translation>%1 % (%2 px/s); each ball has its own</translation>
    </message>
    <message>
        <source>Размер шаров</source>
        <translation>Ball size</translation>
    </message>
    <message>
        <source>%1 пикс. на экране шириной 1366, %2 при 1920</source>
        <translation>%1 px on a screen 1366 wide, %2 at 1920</translation>
    </message>
    <message>
        <source>после каждого верного ответа</source>
        <translation>after each correct response</translation>
    </message>
    <message>
        <source>после каждой ошибки</source>
        <translation>after each error</translation>
    </message>
    <message>
        <source>каждые %1 верных подряд</source>
        <translation>every %1 correct in a row</translation>
    </message>
    <message>
        <source>каждые %1 ошибки подряд</source>
        <translation>every %1 errors in a row</translation>
    </message>
    <message>
        <source>каждые %1 ошибок подряд</source>
        <translation>every %1 errors in a row</translation>
    </message>
    <message>
        <source>После верных ответов</source>
        <translation>After correct responses</translation>
    </message>
    <message>
        <source>%1 скорость растёт на %2, до %3</source>
        <translation>%1 the speed rises by %2, up to %3</translation>
    </message>
    <message>
        <source>%1 шары меньше на %2 пикс., до %3 пикс.</source>
        <translation>%1 the balls shrink by %2 px, down to %3 px</translation>
    </message>
    <message>
        <source>после пройденного этапа скорость растёт на %1, до %2</source>
        <translation>after a passed stage the speed rises by %1, up to %2</translation>
    </message>
    <message>
        <source>ничего не меняется</source>
        <translation>nothing changes</translation>
    </message>
    <message>
        <source>После ошибок</source>
        <translation>After errors</translation>
    </message>
    <message>
        <source>%1 скорость падает на %2, до %3</source>
        <translation>%1 the speed drops by %2, down to %3</translation>
    </message>
    <message>
        <source>после этапа с ошибкой скорость падает на %1, до %2</source>
        <translation>after a stage with an error the speed drops by %1, down to %2</translation>
    </message>
    <message>
        <source>после этапа с ошибкой убирается %1 из добавленных шаров</source>
        <translation>after a stage with an error, %1 of the added balls are removed</translation>
    </message>
    <message>
        <source>этап с ошибкой повторяется и не засчитывается</source>
        <translation>a stage with an error is repeated and does not count</translation>
    </message>
</context>
<context>
    <name>ScenarioSource</name>
    <message>
        <source>логическое значение %1</source>
        <translation>the logical value %1</translation>
    </message>
    <message>
        <source>текст %1</source>
        <translation>the text %1</translation>
    </message>
    <message>
        <source>число %1</source>
        <translation>the number %1</translation>
    </message>
    <message>
        <source>объект</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>список</source>
        <translation>a list</translation>
    </message>
    <message>
        <source>значение другого вида</source>
        <translation>a value of another kind</translation>
    </message>
    <message>
        <source>ожидается %1, а здесь %2</source>
        <translation>expected %1, but found %2</translation>
    </message>
    <message>
        <source>текст</source>
        <translation>a text</translation>
    </message>
    <message>
        <source>знак вне латинских и русских букв (Windows-1251): файлы сценариев не могут его хранить</source>
        <translation>a character outside the Latin and Russian letters (Windows-1251): scenario files cannot hold it</translation>
    </message>
    <message>
        <source>логическое значение (true или false) или байт 0 .. 255</source>
        <translation>a logical value (true or false) or a byte 0 .. 255</translation>
    </message>
    <message>
        <source>целое число от %1 до %2</source>
        <translation>an integer from %1 to %2</translation>
    </message>
    <message>
        <source>значение</source>
        <translation>a value</translation>
    </message>
    <message>
        <source>логическое значение, число или текст</source>
        <translation>a logical value, number or text</translation>
    </message>
    <message>
        <source>логическое значение (true или false)</source>
        <translation>a logical value (true or false)</translation>
    </message>
    <message>
        <source>32-битное целое число</source>
        <translation>a 32-bit integer</translation>
    </message>
    <message>
        <source>число</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>цвет &quot;#RRGGBB&quot; или 32-битное число</source>
        <translation>a colour &quot;#RRGGBB&quot; or a 32-bit number</translation>
    </message>
    <message>
        <source>цвет &quot;#RRGGBB&quot;, &quot;#AARRGGBB&quot; или 32-битное число</source>
        <translation>a colour &quot;#RRGGBB&quot;, &quot;#AARRGGBB&quot; or a 32-bit number</translation>
    </message>
    <message>
        <source>неизвестное поле; возможны: %1</source>
        <translation>unknown field; allowed: %1</translation>
    </message>
    <message>
        <source>объект имён и значений или список пар [имя, значение]</source>
        <translation>an object of names and values or a list of [name, value] pairs</translation>
    </message>
    <message>
        <source>пара [имя, значение]</source>
        <translation>a [name, value] pair</translation>
    </message>
    <message>
        <source>записывается как файл версии %1, из которой взят источник: время этапа тренировка читает в секундах, и в нём нет таблиц цветов фраз и нет фраз</source>
        <translation>written as a version %1 file, the version the source came from: the training reads the stage time in seconds, and the file has no phrase colour tables and no phrases</translation>
    </message>
    <message>
        <source>записывается как файл версии %1, из которой взят источник: время этапа тренировка читает в секундах, и в нём нет таблиц цветов фраз</source>
        <translation>written as a version %1 file, the version the source came from: the training reads the stage time in seconds, and the file has no phrase colour tables</translation>
    </message>
    <message>
        <source>записывается как файл версии %1, из которой взят источник: время этапа тренировка читает в секундах</source>
        <translation>written as a version %1 file, the version the source came from: the training reads the stage time in seconds</translation>
    </message>
    <message>
        <source>шестнадцатеричные байты (&quot;0a1b...&quot;)</source>
        <translation>hexadecimal bytes (&quot;0a1b...&quot;)</translation>
    </message>
    <message>
        <source>нет значения; нужен текст</source>
        <translation>no value; a text is needed</translation>
    </message>
    <message>
        <source>непустой текст</source>
        <translation>a non-empty text</translation>
    </message>
    <message>
        <source>имя без &quot;@&quot; и &quot;/&quot;</source>
        <translation>a name without &quot;@&quot; and &quot;/&quot;</translation>
    </message>
    <message>
        <source>простой текст или {&quot;rtf&quot;: документ}</source>
        <translation>plain text or {&quot;rtf&quot;: document}</translation>
    </message>
    <message>
        <source>раньше стоит таблица того же вида с тем же именем; эта никогда не найдётся</source>
        <translation>an earlier table of the same kind has the same name; this one will never be found</translation>
    </message>
    <message>
        <source>таблица пуста</source>
        <translation>the table is empty</translation>
    </message>
    <message>
        <source>нет таблицы шаров «%1»; есть: %2</source>
        <translation>no ball table “%1”; there are: %2</translation>
    </message>
    <message>
        <source>нет таблицы шаров «%1»; в сценарии нет ни одной таблицы шаров</source>
        <translation>no ball table “%1”; the scenario has no ball tables</translation>
    </message>
    <message>
        <source>нет таблицы цветов «%1»; есть: %2</source>
        <translation>no colour table “%1”; there are: %2</translation>
    </message>
    <message>
        <source>нет таблицы цветов «%1»; в сценарии нет ни одной таблицы цветов</source>
        <translation>no colour table “%1”; the scenario has no colour tables</translation>
    </message>
    <message>
        <source>нет таблицы текстов «%1»; есть: %2</source>
        <translation>no text table “%1”; there are: %2</translation>
    </message>
    <message>
        <source>нет таблицы текстов «%1»; в сценарии нет ни одной таблицы текстов</source>
        <translation>no text table “%1”; the scenario has no text tables</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>%1; тренировка не найдёт таблицу с этим именем</source>
        <translation>%1; the training will not find a table of this name</translation>
    </message>
    <message>
        <source>&quot;ball_tables&quot;, &quot;texts&quot; или байт</source>
        <translation>&quot;ball_tables&quot;, &quot;texts&quot; or a byte</translation>
    </message>
    <message>
        <source>в файле версии %1 нет фраз: не записываются</source>
        <translation>a file of version %1 has no phrases: they are not written</translation>
    </message>
    <message>
        <source>в файле версии %1 нет таблиц цветов фраз: не записываются</source>
        <translation>a file of version %1 has no phrase colour tables: they are not written</translation>
    </message>
    <message>
        <source>имя задано дважды; остаётся последнее значение</source>
        <translation>the name is set twice; the last value stays</translation>
    </message>
    <message>
        <source>неизвестное имя параметра; ближайшее имя каталога: &quot;%1&quot;</source>
        <translation>unknown parameter name; the nearest name in the catalogue: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>это настройка фраз: тренировка читает её из настроек фраз, а не отсюда</source>
        <translation>this is a phrase setting: the training reads it from the phrase settings, not from here</translation>
    </message>
    <message>
        <source>это настройка программы (qx.cfg): из сценария тренировка её не читает</source>
        <translation>this is a program setting (qx.cfg): the training does not read it from a scenario</translation>
    </message>
    <message>
        <source>это параметр сценария: тренировка читает его из параметров, а не отсюда</source>
        <translation>this is a scenario parameter: the training reads it from the parameters, not from here</translation>
    </message>
    <message>
        <source>текст обрывается</source>
        <translation>the text breaks off</translation>
    </message>
    <message>
        <source>неизвестное слово (возможны true, false, null)</source>
        <translation>unknown word (true, false, null are possible)</translation>
    </message>
    <message>
        <source>неверное число</source>
        <translation>invalid number</translation>
    </message>
    <message>
        <source>неверная строка в кавычках</source>
        <translation>invalid quoted string</translation>
    </message>
    <message>
        <source>лишний или неуместный знак %1</source>
        <translation>extra or misplaced character %1</translation>
    </message>
    <message>
        <source>ошибка записи</source>
        <translation>syntax error</translation>
    </message>
    <message>
        <source>строка %1, позиция %2</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>неверная запись JSON: %1</source>
        <translation>invalid JSON: %1</translation>
    </message>
    <message>
        <source>неверная запись JSON: число вне всех пределов</source>
        <translation>invalid JSON: a number out of range</translation>
    </message>
    <message>
        <source>неверная запись JSON: число вне всех пределов %1</source>
        <translation>invalid JSON: a number out of range %1</translation>
    </message>
</context>
</TS>
