      * The main-lines not written yet (Task_GenAppl::genTxmrMainline,
      * genQdbMainline, genCalledMainline): the control section every
      * program enters, its processes' exit, the refresh of storage
      * that the segmentation sections perform and the check for
      * transfers out that a DXFR performs (these main-lines have the
      * control sections write it).
      *@ PROCEDURE
       QYZCONTROL SECTION.
           CONTINUE.
       QYZRUN-PROCESSES-X.
           EXIT.
       QYZREFRESH-STORAGE SECTION.
           CONTINUE.
       QYZCHECK-FOR-OS-XCTL SECTION.
           CONTINUE.
       QYZCHECK-FOR-OS-XCTL-X.
           EXIT.
