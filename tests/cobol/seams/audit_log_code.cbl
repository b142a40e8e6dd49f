      * The LOG function code of the hierarchical manager's calls,
      * which its function codes declare (Task_GenAppl::zqnhddef): the
      * AUDIT call writes its record to the system log with it.
       01  QYZHDB-LOG PIC X(4) VALUE "LOG ".
      * The rollback code that a batch-host program with a PSB uses.
       01  QYZHDB-ROLL PIC X(4) VALUE "ROLL".
