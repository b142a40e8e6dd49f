      * The sections of the mapping program written by another branch:
      * the close of all print destinations, the line-count sections
      * (Task_GenMapGroup::genMspPrintDestination) and the message-queue
      * printing (Task_GenMapGroup::genMspQueuePrintLogic).
      *@ PROCEDURE
       QYZCLOSE-ALL-PRT-MAPS SECTION.
           CONTINUE.
       QYZSET-LINECNT-DEST SECTION.
           CONTINUE.
       QYZFREE-LINECNT SECTION.
           CONTINUE.
       QYZPRINT-ONLINE SECTION.
           CONTINUE.
       QYZCLOSE-MSGQ-QYZPRINT SECTION.
           CONTINUE.
